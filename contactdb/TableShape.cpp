/*
 * Reads from SQLite's schema what a table cursor needs to know about a table or view: the schema's
 * spelling of its name, its columns, the table behind a view, the record key with its collations,
 * the NOT NULL columns, and whether a new key pair is allocated from a SITESET counter. load()
 * builds the shape once when a cursor opens. index() and indexColumns() are later asked for the
 * ordering columns of a named index or the primary index, using the nullability load() gathered.
 */
#include "contactdb/TableShape_p.h"

#include "contactdb/Connection.h"
#include "contactdb/Connection_p.h"
#include "contactdb/RowSet.h"
#include "contactdb/Schema.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// The schema's own spelling of a table or view name, and its type.
std::pair<QString, QString> schemaEntry(Connection &connection, const QString &name)
{
    // NOCASE lets callers name a table in any ASCII case, and the schema's own spelling is
    // returned. An unknown name gives an empty pair; load() then throws because source stays
    // empty.
    const RowSet rows = connection.query(
        u"SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"_s, {name});
    if (rows.isEmpty())
        return {};
    return {rows.value(0, 0).toString(), rows.value(0, 1).toString()};
}

} // namespace

TableShape TableShape::load(Connection &connection, const QString &name)
{
    TableShape shape;
    const auto [spelled, type] = schemaEntry(connection, name);
    shape.name = spelled;
    if (type == u"view"_s) {
        shape.readOnly = true;
        // A view reads its own columns but borrows its key and indexes from the table
        // Schema::viewTable names. When that table is missing, source stays empty and load()
        // throws.
        shape.source = schemaEntry(connection, Schema::viewTable(spelled)).first;
    } else if (type == u"table"_s) {
        shape.source = spelled;
    }
    if (shape.source.isEmpty())
        throwDatabaseError(u"%1 is not a table of the profile"_s.arg(name));

    // Columns come from the name itself (the view when readOnly), while nullability and the key
    // come from source below.
    const RowSet columns = connection.query(u"SELECT name FROM pragma_table_info(?)"_s, {shape.name});
    for (const QVariantList &row : columns.rows())
        shape.columns << row.at(0).toString();

    const RowSet info = connection.query(u"SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"_s,
                                         {shape.source});
    QMap<int, QString> primary;
    for (const QVariantList &row : info.rows()) {
        if (row.at(2).toInt() != 0)
            shape.m_notNull << row.at(0).toString();
        // pk is the 1-based position in the primary key, so the QMap orders a composite key by
        // position. For example, CX with pk 2 and CPCX with pk 1 give CPCX, CX.
        if (row.at(3).toInt() > 0)
            primary.insert(row.at(3).toInt(), row.at(0).toString());
    }
    if (primary.isEmpty())
        throwDatabaseError(u"table %1 has no key to identify its records"_s.arg(shape.source));
    // Key columns count as not nullable even when they lack a NOT NULL declaration.
    shape.m_notNull << primary.values();

    // An INTEGER PRIMARY KEY is the rowid itself and has no index of its own.
    const QVariant pkIndex = connection.scalar(u"SELECT name FROM pragma_index_list(?) WHERE origin = 'pk'"_s,
                                               {shape.source});
    // With no 'pk' index, the key is the first primary column, compared BINARY and never null.
    // Otherwise its columns and collations are read from that index.
    shape.key = pkIndex.isNull() ? QList<OrderColumn>{OrderColumn{primary.first(), u"BINARY"_s, false}}
                                 : shape.indexColumns(connection, pkIndex.toString());

    // A key pair is CPC… + C…; its counter is SITESET.LAST + the C column, when there is one.
    const QStringList keyNames = shape.keyNames();
    // Example: the key CPCX, CX gives cpcColumn CPCX, cColumn CX and the counter name LASTCX,
    // which is kept only when SITESET has that column. A CPC… pair without such a column still
    // records both columns but leaves counterColumn empty.
    if (keyNames.size() == 2 && keyNames.first().startsWith(u"CPC"_s, Qt::CaseInsensitive)) {
        shape.cpcColumn = keyNames.at(0);
        shape.cColumn = keyNames.at(1);
        const QString counter = u"LAST"_s + shape.cColumn.toUpper();
        if (connection.scalar(u"SELECT count(*) FROM pragma_table_info('SITESET') WHERE name = ?"_s, {counter})
                .toLongLong()
            > 0)
            shape.counterColumn = counter;
    }
    // A view must expose every key column of its table, or its rows could not be identified.
    for (const QString &column : keyNames) {
        if (!shape.columns.contains(column))
            throwDatabaseError(u"%1 lacks the key column %2 of %3"_s.arg(shape.name, column, shape.source));
    }
    return shape;
}

QList<OrderColumn> TableShape::index(Connection &connection, const QString &indexName, QString *resolvedName) const
{
    // Cleared first, so the primary index reports "" even when Schema::primaryIndexName supplies a
    // name.
    resolvedName->clear();
    QString wanted = indexName;
    if (wanted.isEmpty()) {
        wanted = Schema::primaryIndexName(source);
        // When there is no host primary index, the record key serves as the order and no schema
        // lookup is made.
        if (wanted.isEmpty())
            return key;
    }
    const QVariant found = connection.scalar(u"SELECT name FROM pragma_index_list(?) WHERE name = ? COLLATE NOCASE"_s,
                                             {source, wanted});
    if (found.isNull())
        throwDatabaseError(u"table %1 has no index %2"_s.arg(name, wanted));
    // Only an explicitly named index reports its schema spelling. The host's primary index leaves
    // resolvedName empty.
    if (!indexName.isEmpty())
        *resolvedName = found.toString();
    return indexColumns(connection, found.toString());
}

QList<OrderColumn> TableShape::indexColumns(Connection &connection, const QString &index) const
{
    QList<OrderColumn> result;
    const RowSet info =
        connection.query(u"SELECT name, coll FROM pragma_index_xinfo(?) WHERE \"key\" = 1 ORDER BY seqno"_s, {index});
    for (const QVariantList &row : info.rows()) {
        // A null name marks a column that is an expression, which cannot be mapped to a record
        // column.
        if (row.at(0).isNull())
            throwDatabaseError(u"index %1 orders by an expression, which a table object cannot follow"_s.arg(index));
        const QString column = row.at(0).toString();
        result << OrderColumn{column, row.at(1).toString(), isNullable(column)};
    }
    return result;
}

QStringList TableShape::keyNames() const
{
    QStringList names;
    for (const OrderColumn &column : key)
        names << column.name;
    return names;
}

bool TableShape::isNullable(const QString &column) const
{
    // Compared ignoring case, so a column spelled differently in an index still matches its NOT
    // NULL declaration.
    return !m_notNull.contains(column, Qt::CaseInsensitive);
}

} // namespace Db::Internal
