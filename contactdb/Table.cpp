/*
 * Implements a keyset cursor over one SQLite table or view. Table::Private holds the loaded shape,
 * the chosen order, an optional range and the current row, and every move is a LIMIT 1 query built
 * from the current row's order values rather than an offset. Edits go through a buffer with
 * per-column modified flags, and post inserts or updates inside a transaction and adopts the
 * RETURNING row. Update and remove match the row by every value as read, so concurrent changes are
 * refused. open must come before any move, and append or edit before setValue.
 */
#include "contactdb/Table.h"

#include "contactdb/Collations_p.h"
#include "contactdb/Connection.h"
#include "contactdb/Connection_p.h"
#include "contactdb/KeyOrder_p.h"
#include "contactdb/TableShape_p.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Db {

using namespace Internal;

// Design note — the cursor:
//   states   Inactive → (open) Browse ⇄ (append/edit … post/cancel) Insert, Edit
//   position `row` is the current record as it was read, empty at EOF; its place in the
//            order is its values of the order's columns (index, then key), so every move
//            is a seek relative to those values and needs no list of the table's rows.
//   writes   an edit or delete names the record by its key and by every value as read,
//            so a record changed or deleted meanwhile is refused instead of overwritten.
//   invariant: in Browse, a non-empty `row` is a record of the table as read at the last
//            move, find, refresh or post of this cursor.

namespace {

// Doubles embedded double quotes and wraps the name in them, e.g. my"col gives "my""col".
QString quoted(const QString &name)
{
    QString copy = name;
    return u'"' + copy.replace(u'"', u"\"\""_s) + u'"';
}

QString quotedList(const QStringList &names)
{
    QStringList list;
    for (const QString &name : names)
        list << quoted(name);
    return list.join(u", "_s);
}

// count question marks joined by commas, e.g. 3 gives "?, ?, ?", and 0 gives an empty string.
QString placeholders(qsizetype count)
{
    return QStringList(count, u"?"_s).join(u", "_s);
}

// Translates in the "Db::Table" context, for the user-facing text of EOrvDatabaseError in this
// file.
QString tr(const char *text)
{
    return QCoreApplication::translate("Db::Table", text);
}

} // namespace

// Holds all cursor state: open fills shape, selectList and keyFields, and useIndex resets order,
// orderFields, the range and the count. row, buffer and modified are indexed like shape.columns.
class Table::Private
{
public:
    Private(Connection &connection, const QString &tableName)
        : connection(connection)
        , requestedName(tableName)
    {
    }

    Connection &connection;
    QString requestedName;
    State state = State::Inactive;
    TableShape shape;
    QString selectList;
    QString indexName;
    KeyOrder order;
    QList<int> orderFields; // column of each order column in `row`
    QList<int> keyFields;   // column of each key column in `row`
    bool hasRange = false;
    QVariantList rangeFrom, rangeTo;
    QVariantList row;
    // True after first, and after last or prior when they find nothing earlier; the other
    // successful moves clear it.
    bool bof = true;
    // Reset by every operation that can change the counted set: index, range, refresh, post,
    // remove and close.
    mutable int count = -1; // records in the range; -1 until counted
    // The record being built in Insert or Edit; modified marks the columns setValue touched, and
    // post writes only those.
    QVariantList buffer;
    QList<bool> modified;

    QString table() const { return quoted(shape.name); }

    void requireOpen() const
    {
        if (state == State::Inactive)
            throwDatabaseError(u"table %1 is not open"_s.arg(requestedName));
    }

    void requireBrowse() const
    {
        requireOpen();
        if (state != State::Browse)
            throwDatabaseError(u"table %1: a record is being edited; post or cancel it first"_s.arg(shape.name));
    }

    // Checked before append, edit and remove, so a read-only shape never gets a buffer.
    void requireWritable() const
    {
        if (shape.readOnly)
            throw EOrvDatabaseError(tr("Tabulka %1 slouží jen ke čtení.").arg(shape.name),
                                    u"%1 is a view"_s.arg(shape.name));
    }

    // open passes an empty name. The order is the index columns followed by the key, each order
    // column is mapped to its place in row, and any range and count are dropped because they
    // belonged to the previous order.
    void useIndex(const QString &name)
    {
        QString resolved;
        const QList<OrderColumn> columns = shape.index(connection, name, &resolved);
        order = KeyOrder(columns, shape.key);
        indexName = resolved;
        orderFields.clear();
        for (const OrderColumn &column : order.columns())
            orderFields << int(shape.columns.indexOf(column.name));
        hasRange = false;
        count = -1;
    }

    // QList::value gives a null QVariant for a field beyond the record, so an empty row yields a
    // list of nulls of the full length.
    QVariantList valuesAt(const QList<int> &fields, const QVariantList &record) const
    {
        QVariantList values;
        for (int field : fields)
            values << record.value(field);
        return values;
    }

    QVariantList position() const { return valuesAt(orderFields, row); }
    QVariantList key() const { return valuesAt(keyFields, row); }

    void checkKeyValues(const QVariantList &values, const char *what) const
    {
        // e.g. an index of two columns accepts one or two leading values, while zero or three are
        // refused.
        if (values.isEmpty() || values.size() > order.indexSize())
            throwDatabaseError(u"table %1, index \"%2\": %3 with %4 values, the index has %5 columns"_s
                                   .arg(shape.name, indexName, QLatin1StringView(what))
                                   .arg(values.size())
                                   .arg(order.indexSize()));
    }

    // Lexicographic bounds on the leading index columns; the prefix where both bounds hold
    // the same value becomes equalities, which SQLite seeks in the index directly.
    void addRange(Conditions &conditions) const
    {
        if (!hasRange)
            return;
        // e.g. from (5, 'a') and to (5, 'k') share one column, so the first order column becomes =
        // 5 and the next is bounded between 'a' and 'k'. A null in from ends the shared prefix.
        int common = 0;
        while (common < rangeFrom.size() && common < rangeTo.size() && !rangeFrom.at(common).isNull()
               && rangeFrom.at(common) == rangeTo.at(common))
            ++common;
        order.equalPrefix(rangeFrom, common, conditions);
        // The order's columns after the shared prefix are bounded lexicographically by the
        // remaining values of each bound.
        KeyOrder rest(order.columns().mid(common), {});
        rest.lexicographic(rangeFrom.mid(common), KeyOrder::Op::GreaterOrEqual, conditions);
        rest.lexicographic(rangeTo.mid(common), KeyOrder::Op::LessOrEqual, conditions);
    }

    // The first record of the order (the last with `descending`) that meets the conditions
    // and the range; empty when none does.
    QVariantList fetch(Conditions conditions, bool descending) const
    {
        // conditions is a copy, so the range added here never reaches the caller's conditions.
        addRange(conditions);
        return connection.d_func()->firstRow(u"SELECT %1 FROM %2%3%4 LIMIT 1"_s.arg(selectList, table(),
                                                                                    conditions.whereClause(),
                                                                                    order.orderBy(descending)),
                                             conditions.values);
    }

    // The first record after `values` (the leading columns of the order), or at them with
    // `inclusive`. One seek per column from the last: rows that share a longer prefix
    // with `values` come first in the order.
    QVariantList seekForward(const QVariantList &values, bool inclusive) const
    {
        // e.g. values (5, 'b', 17) on order A, B, key: the first try is A = 5 AND B = 'b' AND key
        // > 17, then A = 5 AND B > 'b', then A > 5. The first hit wins because each earlier try
        // covers records nearer in the order.
        for (int column = int(values.size()) - 1; column >= 0; --column) {
            Conditions conditions;
            order.equalPrefix(values, column, conditions);
            const bool last = column == values.size() - 1;
            // Only the last column takes >= with inclusive, so a record equal on all values is
            // found by the very first try.
            order.compare(column, last && inclusive ? KeyOrder::Op::GreaterOrEqual : KeyOrder::Op::Greater,
                          values.at(column), conditions);
            QVariantList found = fetch(conditions, false);
            if (!found.isEmpty())
                return found;
        }
        return {};
    }

    // Mirrors seekForward with < and a descending fetch, giving the record just before values. No
    // inclusive form exists, since prior never wants the current record.
    QVariantList seekBackward(const QVariantList &values) const
    {
        for (int column = int(values.size()) - 1; column >= 0; --column) {
            Conditions conditions;
            order.equalPrefix(values, column, conditions);
            order.compare(column, KeyOrder::Op::Less, values.at(column), conditions);
            QVariantList found = fetch(conditions, true);
            if (!found.isEmpty())
                return found;
        }
        return {};
    }

    // keyValues must follow the order of shape.key, which both key() and recordKey() of a cursor
    // on the same table give.
    void keyCondition(const QVariantList &keyValues, Conditions &conditions) const
    {
        for (int i = 0; i < keyValues.size(); ++i)
            conditions.add(quoted(shape.key.at(i).name) + u" = ?"_s, {keyValues.at(i)});
    }

    // The record with this key as it is stored now; empty when there is none (or, with
    // `withinRange`, none in the range).
    QVariantList readByKey(const QVariantList &keyValues, bool withinRange) const
    {
        Conditions conditions;
        keyCondition(keyValues, conditions);
        // gotoCurrent and refresh ask for this, so a record outside the range is not taken as
        // current.
        if (withinRange)
            addRange(conditions);
        return connection.d_func()->firstRow(u"SELECT %1 FROM %2%3"_s.arg(selectList, table(),
                                                                          conditions.whereClause()),
                                             conditions.values);
    }

    // The current record exactly as read: its key, and every column unchanged (compared
    // byte for byte, whatever the column's collation).
    Conditions asRead() const
    {
        Conditions conditions;
        keyCondition(key(), conditions);
        // IS rather than = lets a NULL column match NULL as read, and COLLATE BINARY stops a
        // case-insensitive column from matching 'ABC' for a stored 'abc'.
        for (int i = 0; i < shape.columns.size(); ++i)
            conditions.add(quoted(shape.columns.at(i)) + u" IS ? COLLATE BINARY"_s, {row.at(i)});
        return conditions;
    }

    [[noreturn]] void throwChangedMeanwhile() const
    {
        // e.g. the key (2, 1045) appears in the message as "2, 1045".
        const QString keyText = QVariant(key()).toStringList().join(u", "_s);
        // Reading the key again tells a deleted record from a changed one, to choose the message.
        if (readByKey(key(), false).isEmpty())
            throw EOrvDatabaseError(tr("Záznam mezitím smazal jiný uživatel nebo program."),
                                    u"table %1: record (%2) no longer exists"_s.arg(shape.name, keyText));
        throw EOrvDatabaseError(tr("Záznam mezitím změnil jiný uživatel nebo program. "
                                   "Načtěte jej znovu a změnu zopakujte."),
                                u"table %1: record (%2) was changed since it was read"_s.arg(shape.name, keyText));
    }

    void requireUnchanged() const
    {
        // Used by edit, so a record changed since it was read is refused before editing starts,
        // not only at post.
        if (readByKey(key(), false) != row)
            throwChangedMeanwhile();
    }

    QVariantList insert(QVariantList values, QList<bool> modified);
    QVariantList update(QVariantList values, QList<bool> modified);
    void finishPost(const QVariantList &stored);
};

// --- Field ---------------------------------------------------------------------------------

QString Field::fieldName() const
{
    return m_table->fieldNames().value(m_column);
}
QVariant Field::value() const
{
    // Reads through the table, so a Field follows the cursor: it shows the buffer while editing
    // and the current row otherwise.
    return m_table->value(m_column);
}
bool Field::isNull() const
{
    return value().isNull();
}
QString Field::asString() const
{
    return value().toString();
}
qint64 Field::asInteger() const
{
    return value().toLongLong();
}
double Field::asFloat() const
{
    return value().toDouble();
}
bool Field::asBoolean() const
{
    // Any nonzero integer is true, and text that does not parse as a number converts to 0 and
    // reads false.
    return value().toLongLong() != 0;
}
QDateTime Field::asDateTime() const
{
    return Connection::dateTimeFromText(value());
}
QByteArray Field::asBytes() const
{
    return value().toByteArray();
}
void Field::setValue(const QVariant &value)
{
    m_table->setValue(m_column, value);
}

// --- Table ---------------------------------------------------------------------------------

Table::Table(Connection &connection, const QString &tableName)
    : d(std::make_unique<Private>(connection, tableName))
{
}

Table::~Table() = default;

Connection &Table::connection() const
{
    return d->connection;
}
QString Table::tableName() const
{
    // Before open the shape is empty, so the name as requested is reported.
    return d->shape.name.isEmpty() ? d->requestedName : d->shape.name;
}
QStringList Table::fieldNames() const
{
    return d->shape.columns;
}
Table::State Table::state() const
{
    return d->state;
}
bool Table::isReadOnly() const
{
    return d->shape.readOnly;
}
QString Table::indexName() const
{
    return d->indexName;
}
QStringList Table::indexFields() const
{
    return d->order.indexNames();
}
QStringList Table::keyFields() const
{
    return d->shape.keyNames();
}

void Table::open()
{
    // Opening an open cursor does nothing and keeps its position.
    if (d->state != State::Inactive)
        return;
    d->shape = TableShape::load(d->connection, d->requestedName);
    d->selectList = quotedList(d->shape.columns);
    d->keyFields.clear();
    // Each key column's place in a row, for key() and recordKey().
    for (const QString &column : d->shape.keyNames())
        d->keyFields << int(d->shape.columns.indexOf(column));
    d->useIndex(QString());
    d->state = State::Browse;
    // If the first read throws, the state goes back to Inactive, so the cursor is never Browse
    // without a record read.
    try {
        first();
    } catch (...) {
        d->state = State::Inactive;
        throw;
    }
}

void Table::close()
{
    // Shape, order and range stay, but a later open reloads the shape and resets index and range
    // through useIndex.
    d->state = State::Inactive;
    d->row.clear();
    d->buffer.clear();
    d->modified.clear();
    d->count = -1;
}

void Table::setIndexName(const QString &indexName)
{
    // useIndex drops any range, and a current record stays current while an empty row moves to the
    // first record.
    d->requireBrowse();
    d->useIndex(indexName);
    // The record stays current; its place follows from its values in the new order.
    if (d->row.isEmpty())
        first();
}

bool Table::findKey(const QVariantList &leadingValues)
{
    d->requireBrowse();
    d->checkKeyValues(leadingValues, "findKey");
    Conditions conditions;
    // Equality on every given leading column takes the first such record in the order, e.g. (5) on
    // index A, B finds A = 5 with the least B.
    d->order.equalPrefix(leadingValues, int(leadingValues.size()), conditions);
    QVariantList found = d->fetch(conditions, false);
    if (found.isEmpty())
        return false;
    d->row = std::move(found);
    d->bof = false;
    return true;
}

bool Table::findNearest(const QVariantList &leadingValues)
{
    d->requireBrowse();
    d->checkKeyValues(leadingValues, "findNearest");
    // The first record at or after the values; when all records are smaller, row is empty and the
    // cursor is at EOF.
    d->row = d->seekForward(leadingValues, true);
    d->bof = false;
    return !d->row.isEmpty();
}

void Table::setRange(const QVariantList &from, const QVariantList &to)
{
    d->requireBrowse();
    // Bounds shorter than the index are accepted; only more values than index columns are refused.
    if (from.size() > d->order.indexSize() || to.size() > d->order.indexSize())
        throwDatabaseError(
            u"table %1: range has more values than index \"%2\" has columns"_s.arg(d->shape.name, d->indexName));
    d->rangeFrom = from;
    d->rangeTo = to;
    d->hasRange = true;
    d->count = -1;
    // Reading the first record of the new range keeps the cursor off any record outside it.
    first();
}

void Table::cancelRange()
{
    d->requireBrowse();
    d->hasRange = false;
    d->count = -1;
    // A current record stays current, and only at EOF does the cursor go back to the first record.
    if (d->row.isEmpty())
        first();
}

bool Table::locate(const QStringList &columns, const QVariantList &values, bool caseInsensitive)
{
    d->requireBrowse();
    if (columns.isEmpty() || columns.size() != values.size())
        throwDatabaseError(u"table %1: locate needs one value per column"_s.arg(d->shape.name));
    Conditions conditions;
    for (int i = 0; i < columns.size(); ++i) {
        // Column names match case-insensitively through fieldIndex.
        const int field = fieldIndex(columns.at(i));
        if (field < 0)
            throwDatabaseError(u"table %1 has no column %2"_s.arg(d->shape.name, columns.at(i)));
        const QString column = quoted(d->shape.columns.at(field));
        // A null value matches with IS NULL, since = ? with a null binding matches no row in SQL.
        if (values.at(i).isNull())
            conditions.add(column + u" IS NULL"_s);
        else if (caseInsensitive)
            conditions.add(column + u" = ? COLLATE "_s + QLatin1StringView(CaseInsensitiveCollation), {values.at(i)});
        else
            conditions.add(column + u" = ?"_s, {values.at(i)});
    }
    QVariantList found = d->fetch(conditions, false);
    if (found.isEmpty())
        return false;
    d->row = std::move(found);
    d->bof = false;
    return true;
}

bool Table::gotoCurrent(const Table &other)
{
    d->requireBrowse();
    // The table names must match ignoring case, and the other cursor's key is then looked up
    // within this cursor's range.
    if (other.tableName().compare(tableName(), Qt::CaseInsensitive) != 0)
        throwDatabaseError(u"cannot synchronise a cursor on %1 with one on %2"_s.arg(tableName(), other.tableName()));
    const QVariantList key = other.recordKey();
    // If the other cursor is at EOF or closed, its key is empty and this cursor stays where it is.
    if (key.isEmpty())
        return false;
    QVariantList found = d->readByKey(key, true);
    if (found.isEmpty())
        return false;
    d->row = std::move(found);
    d->bof = false;
    return true;
}

void Table::first()
{
    d->requireBrowse();
    // bof is set even for an empty table or range, in which case row is empty and eof holds too.
    d->row = d->fetch({}, false);
    d->bof = true;
}

void Table::last()
{
    d->requireBrowse();
    d->row = d->fetch({}, true);
    // bof is true here only when there is no record at all.
    d->bof = d->row.isEmpty();
}

void Table::next()
{
    d->requireBrowse();
    // At EOF the cursor stays there; past the last record the seek finds nothing and the cursor
    // reaches EOF.
    if (!d->row.isEmpty())
        d->row = d->seekForward(d->position(), false);
    d->bof = false;
}

void Table::prior()
{
    d->requireBrowse();
    if (d->row.isEmpty()) { // from EOF back onto the last record
        last();
        return;
    }
    QVariantList found = d->seekBackward(d->position());
    // At the first record the seek finds nothing, so the record stays current and only bof becomes
    // true.
    d->bof = found.isEmpty();
    if (!found.isEmpty())
        d->row = std::move(found);
}

bool Table::eof() const
{
    // A closed cursor reports EOF.
    return d->state == State::Inactive || d->row.isEmpty();
}
bool Table::bof() const
{
    return d->bof;
}

// Checks only within the range, and EXISTS stops at the first matching row.
bool Table::isEmpty() const
{
    d->requireOpen();
    Conditions conditions;
    d->addRange(conditions);
    return d->connection
               .scalar(u"SELECT EXISTS (SELECT 1 FROM %1%2)"_s.arg(d->table(), conditions.whereClause()),
                       conditions.values)
               .toLongLong()
           == 0;
}

int Table::recordCount() const
{
    d->requireOpen();
    // The cached count stays until index, range, refresh, post or remove resets it, so other
    // cursors' writes go unseen until then.
    if (d->count < 0) {
        Conditions conditions;
        d->addRange(conditions);
        d->count = int(
            d->connection
                .scalar(u"SELECT count(*) FROM %1%2"_s.arg(d->table(), conditions.whereClause()), conditions.values)
                .toLongLong());
    }
    return d->count;
}

int Table::recNo() const
{
    d->requireOpen();
    // At EOF this gives count - 1, the number of the last record.
    if (d->row.isEmpty())
        return recordCount() - 1;
    Conditions conditions;
    d->addRange(conditions);
    // Counts the records before the current one in the order, so recNo is zero-based: the third
    // record gives 2.
    d->order.lexicographic(d->position(), KeyOrder::Op::Less, conditions);
    return int(d->connection
                   .scalar(u"SELECT count(*) FROM %1%2"_s.arg(d->table(), conditions.whereClause()), conditions.values)
                   .toLongLong());
}

void Table::refresh()
{
    d->requireBrowse();
    d->count = -1;
    if (d->row.isEmpty())
        return;
    // If the record was deleted or left the range, the cursor moves to the first record at or
    // after its old order values.
    QVariantList fresh = d->readByKey(d->key(), true);
    d->row = fresh.isEmpty() ? d->seekForward(d->position(), true) : std::move(fresh);
}

QVariantList Table::recordKey() const
{
    return eof() ? QVariantList() : d->key();
}

void Table::append()
{
    d->requireBrowse();
    d->requireWritable();
    // Every column starts null and unmodified, so only the columns the caller sets are inserted
    // and the rest take the table's defaults.
    d->buffer = QVariantList(d->shape.columns.size());
    d->modified = QList<bool>(d->shape.columns.size(), false);
    d->state = State::Insert;
}

void Table::edit()
{
    d->requireOpen();
    // Already editing or inserting, the call does nothing and the buffer is kept.
    if (d->state == State::Edit || d->state == State::Insert)
        return;
    d->requireWritable();
    if (eof())
        throwDatabaseError(u"table %1: no record to edit"_s.arg(d->shape.name));
    d->requireUnchanged();
    d->buffer = d->row;
    d->modified = QList<bool>(d->shape.columns.size(), false);
    d->state = State::Edit;
}

// Allocates the key pair and fills the audit columns, then inserts the set columns (the
// others keep their defaults). Returns the record as stored.
QVariantList Table::Private::insert(QVariantList values, QList<bool> modifiedColumns)
{
    // A column is set only when the table has it, and is marked modified so it is written; audit
    // columns the table lacks are skipped.
    const auto set = [&](const QString &column, const QVariant &value) {
        const int index = int(shape.columns.indexOf(column));
        if (index >= 0) {
            values[index] = value;
            modifiedColumns[index] = true;
        }
    };
    // A table with a counter column gets the site and the next counter as its key pair, unless the
    // caller set a nonzero value in cColumn.
    if (!shape.counterColumn.isEmpty()) {
        const int cIndex = int(shape.columns.indexOf(shape.cColumn));
        if (values.at(cIndex).isNull() || values.at(cIndex).toLongLong() == 0) {
            set(shape.cpcColumn, connection.site());
            set(shape.cColumn, connection.nextCounter(shape.counterColumn));
        }
    }
    // One timestamp for all three date columns, so CRDATE, EDDATE and SYNDATE of a new record are
    // equal.
    const QString now = Connection::dateTimeText(Orv::Clock::now());
    const QString user = connection.domainName();
    set(u"CREATOR"_s, user);
    set(u"LASTEDIT"_s, user);
    set(u"CRDATE"_s, now);
    set(u"EDDATE"_s, now);
    set(u"SYNDATE"_s, now);
    set(u"SITE"_s, connection.site());
    set(u"COUNTER"_s, 1);
    QStringList names;
    QVariantList bound;
    for (int i = 0; i < shape.columns.size(); ++i) {
        if (modifiedColumns.at(i)) {
            names << shape.columns.at(i);
            bound << values.at(i);
        }
    }
    // With no modified column the insert uses DEFAULT VALUES, because an empty column list is not
    // valid SQL.
    const QString columns = names.isEmpty() ? u" DEFAULT VALUES"_s
                                            : u" (%1) VALUES (%2)"_s.arg(quotedList(names), placeholders(names.size()));
    // RETURNING gives the stored row with defaults and conversions applied.
    return connection.d_func()->firstRow(u"INSERT INTO %1%2 RETURNING %3"_s.arg(table(), columns, selectList), bound);
}

// Writes the set columns into the record as it was read. Returns the record as stored.
QVariantList Table::Private::update(QVariantList values, QList<bool> modifiedColumns)
{
    const auto set = [&](const QString &column, const QVariant &value) {
        const int index = int(shape.columns.indexOf(column));
        if (index >= 0) {
            values[index] = value;
            modifiedColumns[index] = true;
        }
    };
    set(u"LASTEDIT"_s, connection.domainName());
    set(u"EDDATE"_s, Connection::dateTimeText(Orv::Clock::now()));
    QStringList assignments;
    QVariantList bound;
    for (int i = 0; i < shape.columns.size(); ++i) {
        if (modifiedColumns.at(i)) {
            assignments << quoted(shape.columns.at(i)) + u" = ?"_s;
            bound << values.at(i);
        }
    }
    // The WHERE matches the key and every column as read, so if the record was changed or deleted,
    // no row is updated and RETURNING gives nothing.
    const Conditions unchanged = asRead();
    // The SET placeholders come before the WHERE ones in the text, so bound precedes
    // unchanged.values.
    QVariantList stored =
        connection.d_func()->firstRow(u"UPDATE %1 SET %2%3 RETURNING %4"_s.arg(table(), assignments.join(u", "_s),
                                                                               unchanged.whereClause(), selectList),
                                      bound + unchanged.values);
    if (stored.isEmpty())
        throwChangedMeanwhile();
    return stored;
}

void Table::Private::finishPost(const QVariantList &stored)
{
    // The stored row becomes the record as read, so a following edit or remove compares against
    // what the database holds.
    row = stored;
    bof = false;
    count = -1;
    state = State::Browse;
    buffer.clear();
    modified.clear();
}

// The buffer is copied before keys and audit values go in, so a failed post leaves it as
// the caller made it and a retry allocates afresh. The statement returns the record as
// stored (defaults, conversions), which becomes the record as read.
bool Table::post()
{
    d->requireOpen();
    if (d->state == State::Browse)
        return false;
    // An edit with no setValue is cancelled without a write, so the audit columns stay as they
    // are.
    if (d->state == State::Edit && !d->modified.contains(true)) {
        cancel(); // nothing set, nothing to store
        return false;
    }
    // If insert or update throws, commit is never reached and state, buffer and modified stay, so
    // the caller can correct them and post again.
    Transaction transaction(d->connection);
    const QVariantList record = d->state == State::Insert ? d->insert(d->buffer, d->modified)
                                                          : d->update(d->buffer, d->modified);
    transaction.commit();
    d->finishPost(record);
    return true;
}

void Table::cancel()
{
    // Outside Insert and Edit cancel does nothing, and it never touches the current row.
    if (d->state == State::Edit || d->state == State::Insert) {
        d->state = State::Browse;
        d->buffer.clear();
        d->modified.clear();
    }
}

void Table::remove()
{
    d->requireBrowse();
    d->requireWritable();
    if (eof())
        throwDatabaseError(u"table %1: no record to delete"_s.arg(d->shape.name));
    Transaction transaction(d->connection);
    const Conditions unchanged = d->asRead();
    d->connection.execute(u"DELETE FROM %1%2"_s.arg(d->table(), unchanged.whereClause()), unchanged.values);
    // Exactly one row must go; zero means the record changed or vanished since it was read.
    if (d->connection.changes() != 1)
        d->throwChangedMeanwhile();
    // The record after the deleted one's order values becomes current, or EOF past the last.
    QVariantList following = d->seekForward(d->position(), false);
    transaction.commit();
    d->row = std::move(following);
    d->count = -1;
}

int Table::fieldIndex(const QString &name) const
{
    // Matches ignoring case, and the first matching column wins.
    for (int i = 0; i < d->shape.columns.size(); ++i) {
        if (d->shape.columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field Table::fieldByName(const QString &name)
{
    d->requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throwDatabaseError(u"table %1 has no column %2"_s.arg(d->shape.name, name));
    // The Field reads and writes through this table, so it is valid only while the table exists.
    return Field(this, index);
}

QVariant Table::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throwDatabaseError(u"table %1 has no column %2"_s.arg(tableName(), name));
    return value(index);
}

QVariant Table::value(int column) const
{
    // In Insert or Edit the buffer is read, so values set but not yet posted are visible.
    if (d->state == State::Edit || d->state == State::Insert)
        return d->buffer.value(column);
    return d->row.value(column);
}

void Table::setValue(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throwDatabaseError(u"table %1 has no column %2"_s.arg(tableName(), name));
    setValue(index, value);
}

void Table::setValue(int column, const QVariant &value)
{
    if (d->state != State::Edit && d->state != State::Insert)
        throwDatabaseError(
            u"table %1: call append or edit before setting %2"_s.arg(tableName(), d->shape.columns.value(column)));
    // The state is checked first, so an out-of-range column while browsing reports the state
    // error.
    if (column < 0 || column >= d->shape.columns.size())
        throwDatabaseError(u"table %1: no column %2"_s.arg(tableName()).arg(column));
    d->buffer[column] = value;
    // The modified flag is what makes post write the column, even when the value equals the one
    // read.
    d->modified[column] = true;
}

} // namespace Db
