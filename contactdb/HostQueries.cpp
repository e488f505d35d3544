/*
 * Runs the host's read-only queries against a profile database. Each function builds one SELECT,
 * binds the caller's values and turns the RowSet rows into plain structs by column position, so a
 * SELECT list and the conversion that follows it must change together. Firm and person reads share
 * one code path, which picks column names and SQL expressions from a small table chosen by
 * SubjectTable.
 */
#include "contactdb/HostQueries.h"

#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"
#include "contactdb/Schema.h"

using namespace Qt::StringLiterals;

namespace Db::HostQueries {

namespace {

// Reads an integer column through toLongLong and narrows it to 32 bits; a NULL or non-numeric
// value gives 0.
qint32 int32At(const QVariantList &row, int column)
{
    return qint32(row.at(column).toLongLong());
}

// What the host reads of a firm or person: key columns, display name, address, and the
// order of its lists.
struct SubjectColumns
{
    // table, cpc and c are bare identifiers that the callers wrap in double quotes, while name and
    // order are SQL fragments inserted as they stand.
    const char *table;
    const char *cpc;
    const char *c;
    // Concatenates the name parts with single blanks, so empty parts leave blanks behind: FTITUL
    // '', FNAME 'F', SNAME 'S', STITUL '' gives " F S ".
    const char *name;
    const char *order;
};

// Returns function-level statics by reference, so the result outlives every call. Any value other
// than SubjectTable::Firm selects the person columns. Both orders end in the key pair, so records
// with equal names and towns still come back in one fixed order.
const SubjectColumns &columnsOf(SubjectTable table)
{
    static const SubjectColumns firm{"FIRM", "CPCF", "CF", R"("FIRMA" || ' ' || "PFORMA")",
                                     R"("FIRMA", "PFORMA", "MISTO", "CPCF", "CF")"};
    static const SubjectColumns person{"PERSON", "CPCO", "CO",
                                       R"("FTITUL" || ' ' || "FNAME" || ' ' || "SNAME" || ' ' || "STITUL")",
                                       R"("SNAME", "FNAME", "MISTO", "CPCO", "CO")"};
    return table == SubjectTable::Firm ? firm : person;
}

} // namespace

std::optional<UserRow> findUser(Connection &connection, const QString &domName)
{
    // DOMNAME is compared with the column's declared collation. ORDER BY the key with LIMIT 1
    // picks the user with the lowest key when several rows share the name.
    const RowSet rows = connection.query(
        u"SELECT \"DOMNAME\", \"FULLNAME\", \"ACCESS_TOTAL\", \"SUPERVISOR\", \"ACCESS_FIRM\", \"ACCESS_PERSON\","
        " \"ACCESS_COMMON\", \"ACCESS_ADDSET\", \"ACCESS_TREE\", \"ACCESS_DIAR\", \"ACCESS_NOTE\""
        " FROM \"USERS\" WHERE \"DOMNAME\" = ? ORDER BY \"CPCU\", \"CU\" LIMIT 1"_s,
        {domName});
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList &row = rows.rows().first();
    // The position of each value follows the SELECT list: 2 and 3 become booleans through "!= 0",
    // and 4..10 are the access levels in the struct's field order.
    return UserRow{row.at(0).toString(),
                   row.at(1).toString(),
                   row.at(2).toLongLong() != 0,
                   row.at(3).toLongLong() != 0,
                   int32At(row, 4),
                   int32At(row, 5),
                   int32At(row, 6),
                   int32At(row, 7),
                   int32At(row, 8),
                   int32At(row, 9),
                   int32At(row, 10)};
}

QList<TreeFolderRow> treeFolders(Connection &connection)
{
    // Sorts by parent key, then by name, then by the folder's own key, so siblings come out
    // together and folders with equal names keep a stable order.
    const RowSet rows = connection.query(
        u"SELECT \"CPCOB\", \"COB\", \"CPCOBPA\", \"COBPA\", \"NAZEV\" FROM \"TREEFOLDER\""
        " ORDER BY \"CPCOBPA\", \"COBPA\", \"NAZEV\", \"CPCOB\", \"COB\""_s);
    QList<TreeFolderRow> folders;
    folders.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows())
        folders.append({int32At(row, 0), int32At(row, 1), int32At(row, 2), int32At(row, 3), row.at(4).toString()});
    return folders;
}

QList<TreeMemberRow> treeMembers(Connection &connection, qint32 cpcob, qint32 cob, const QList<int> &ids)
{
    // An empty kind list returns no rows without running a query.
    if (ids.isEmpty())
        return {};
    // The folder key is bound first and the ids after it, matching the placeholders' order. For
    // example, ids {5, 7} give "IN (?, ?)" with the values {cpcob, cob, 5, 7}.
    QVariantList values{cpcob, cob};
    QStringList placeholders;
    for (const int id : ids) {
        values.append(id);
        placeholders.append(u"?"_s);
    }
    const RowSet rows = connection.query(
        u"SELECT \"ID\", \"CPCX\", \"CX\" FROM \"TREEMEMBER\" WHERE \"CPCOB\" = ? AND \"COB\" = ? AND \"ID\" IN (%1)"
        " ORDER BY \"ID\", \"SORTSTRING\", \"CPCX\", \"CX\", \"CW\", \"CPCO\", \"CO\""_s.arg(
            placeholders.join(u", "_s)),
        values);
    QList<TreeMemberRow> members;
    members.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows())
        members.append({int(row.at(0).toLongLong()), int32At(row, 1), int32At(row, 2)});
    return members;
}

QList<SubjectRow> subjects(Connection &connection, SubjectTable table)
{
    const SubjectColumns &columns = columnsOf(table);
    // Inserts the chosen table's identifiers and expressions into the text. The SELECT yields key,
    // name, ULICE, PSC, MISTO, and the loop below maps them to street, postcode and town.
    const RowSet rows = connection.query(
        u"SELECT \"%1\", \"%2\", %3, \"ULICE\", \"PSC\", \"MISTO\" FROM \"%4\" ORDER BY %5"_s.arg(
            QLatin1String(columns.cpc), QLatin1String(columns.c), QLatin1String(columns.name),
            QLatin1String(columns.table), QLatin1String(columns.order)));
    QList<SubjectRow> subjects;
    subjects.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows()) {
        subjects.append({int32At(row, 0), int32At(row, 1), row.at(2).toString(), row.at(3).toString(),
                         row.at(4).toString(), row.at(5).toString()});
    }
    return subjects;
}

std::optional<QString> subjectName(Connection &connection, SubjectTable table, qint32 cpc, qint32 c)
{
    const SubjectColumns &columns = columnsOf(table);
    // Only the key values are bound; the table and column names come from columnsOf.
    const QVariant name = connection.scalar(u"SELECT %1 FROM \"%2\" WHERE \"%3\" = ? AND \"%4\" = ?"_s.arg(
                                                QLatin1String(columns.name), QLatin1String(columns.table),
                                                QLatin1String(columns.cpc), QLatin1String(columns.c)),
                                            {cpc, c});
    // An invalid QVariant from scalar is taken as no matching record. The name expression joins
    // NOT NULL columns, so a found record gives a string, empty at worst.
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

QStringList emailAddresses(Connection &connection, int connectId, qint32 cpcx, qint32 cx)
{
    // SPOJTYP 1 and TYP 1 are fixed here, so only the owner kind and the record key vary. Rows
    // come back in CONNECT key order.
    const RowSet rows =
        connection.query(u"SELECT \"TELEFON\" FROM \"CONNECT\" WHERE \"ID\" = ? AND \"CPCX\" = ? AND \"CX\" = ?"
                         " AND \"SPOJTYP\" = 1 AND \"TYP\" = 1 ORDER BY \"CPCS\", \"CS\""_s,
                         {connectId, cpcx, cx});
    QStringList addresses;
    for (const QVariantList &row : rows.rows())
        addresses.append(row.first().toString());
    return addresses;
}

QList<QPair<QString, qint64>> tableRowCounts(Connection &connection)
{
    QList<QPair<QString, qint64>> counts;
    // Runs a separate count(*) for each name from Schema::tableNames, views included, and keeps
    // that list's order. Each name is quoted into the text because a table name cannot be bound.
    for (const QString &table : Schema::tableNames())
        counts.append({table, connection.scalar(u"SELECT count(*) FROM \"%1\""_s.arg(table)).toLongLong()});
    return counts;
}

} // namespace Db::HostQueries
