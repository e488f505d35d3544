/*
 * Keeps the records of one card in memory between Load() and Post(). Load() copies every column of
 * each row in the descendant's index range into a record, keeps a second copy as read, and stores
 * the row's key. The add, edit and delete operations change only that memory and the deleted list,
 * and mark the holder modified. Post() checks each deleted or changed stored record against the
 * database, then removes, appends and edits inside one transaction. Last, it clears and reloads,
 * so new records get their keys.
 */
#include "hostapi/THolder.h"

#include "contactdb/Connection.h"
#include "contactdb/Table.h"

#include "base/Errors.h"

#include <QLoggingCategory>
#include <QStringList>

#include <utility>

namespace Host {

namespace {
Q_LOGGING_CATEGORY(lcHolder, "orvanta.host.holder")

QString keyText(const QVariantList &key)
{
    QStringList parts;
    for (const QVariant &value : key)
        parts.append(value.toString());
    return parts.join(u'/');
}
} // namespace

THolder::THolder(Db::Connection &connection, const QString &tableName, int listCode, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_tableName(tableName)
    , m_listCode(listCode)
{
}

THolder::~THolder() = default;

void THolder::Load()
{
    Q_EMIT beforeLoad();
    // The clear hooks are emitted inside the load hooks, so views see the holder empty before the
    // fresh rows arrive.
    clear();
    // A local cursor for this load only, opened on the descendant's index range.
    Db::Table table(m_connection, m_tableName);
    openRange(table);
    const QStringList columns = table.fieldNames();
    for (table.first(); !table.eof(); table.next()) {
        THolderRecord record;
        for (const QString &column : columns)
            record.m_values.insert(column, table.value(column));
        record.m_asRead = record.m_values;
        record.m_key = table.recordKey();
        // A loaded record's order is its position in the range's index order: 0, 1, 2 and so on.
        record.m_order = m_records.size();
        m_records.append(record);
    }
    Q_EMIT afterLoad();
}

void THolder::Refresh()
{
    Q_EMIT beforeRefresh();
    Load();
    Q_EMIT afterRefresh();
}

bool THolder::Post()
{
    if (!isModified())
        return false;
    {
        Db::Transaction transaction(m_connection);
        Db::Table table(m_connection, m_tableName);
        openRange(table);
        // Deleted records are removed before new and changed ones are written. Each stored record
        // is checked first, so one changed by another user throws before commit() and the holder
        // keeps all its changes.
        for (const THolderRecord &record : std::as_const(m_deleted)) {
            checkUnchanged(table, record);
            table.remove();
        }
        for (const THolderRecord &record : std::as_const(m_records)) {
            if (record.isNew()) {
                table.append();
                for (auto it = record.m_values.cbegin(); it != record.m_values.cend(); ++it)
                    table.setValue(it.key(), it.value());
                table.post();
            } else if (record.isChanged()) {
                // Only columns whose value differs from the value read are written. Columns nobody
                // here changed keep what is stored.
                checkUnchanged(table, record);
                table.edit();
                for (auto it = record.m_values.cbegin(); it != record.m_values.cend(); ++it) {
                    if (it.value() != record.m_asRead.value(it.key()))
                        table.setValue(it.key(), it.value());
                }
                table.post();
            }
        }
        transaction.commit();
    }
    // Stored: forget the changes before reloading, so a failed reload cannot store them twice.
    clear();
    Load();
    return true;
}

int THolder::addRecord(const QVariantMap &values)
{
    THolderRecord record;
    record.m_values = newRecordValues();
    record.m_values.insert(values);
    // The order is one past the last record's order, or 0 in an empty list. After loaded orders 0
    // to 4, the new record gets 5.
    record.m_order = m_records.isEmpty() ? 0 : m_records.constLast().m_order + 1;
    m_records.append(record);
    m_modified = true;
    Q_EMIT repaint();
    return int(m_records.size()) - 1;
}

void THolder::editRecord(int index, const QVariantMap &values)
{
    if (index < 0 || index >= m_records.size()) {
        qCWarning(lcHolder) << "edit of record" << index << "of" << m_records.size() << "in" << m_tableName;
        return;
    }
    // Merges the values: the given columns are overwritten and the other columns keep their
    // values.
    m_records[index].m_values.insert(values);
    m_modified = true;
    Q_EMIT repaint();
}

void THolder::deleteRecord(int index)
{
    if (index < 0 || index >= m_records.size()) {
        qCWarning(lcHolder) << "delete of record" << index << "of" << m_records.size() << "in" << m_tableName;
        return;
    }
    const THolderRecord record = m_records.takeAt(index);
    // A record that was never stored is simply dropped. A stored one waits in m_deleted for Post()
    // to remove it, which also keeps isModified() true.
    if (!record.isNew())
        m_deleted.append(record);
    m_modified = true;
    Q_EMIT repaint();
}

void THolder::clear()
{
    Q_EMIT beforeClear();
    m_records.clear();
    m_deleted.clear();
    m_modified = false;
    Q_EMIT afterClear();
}

// Positions on the stored record and refuses when it is gone or no longer as loaded: the
// user decided on what the list showed, so another's change must not be overwritten.
void THolder::checkUnchanged(Db::Table &table, const THolderRecord &record) const
{
    if (!table.locate(table.keyFields(), record.m_key))
        throw EOrvDatabaseError(tr("Záznam mezitím smazal jiný uživatel nebo program. Načtěte seznam znovu."),
                                QStringLiteral("holder %1: record %2 is gone").arg(m_tableName, keyText(record.m_key)));
    // Every column as read is compared, not only the columns the user changed, so any change by
    // someone else refuses the post.
    for (auto it = record.m_asRead.cbegin(); it != record.m_asRead.cend(); ++it) {
        if (table.value(it.key()) != it.value())
            throw EOrvDatabaseError(tr("Záznam mezitím změnil jiný uživatel nebo program. Načtěte seznam znovu."),
                                    QStringLiteral("holder %1: column %2 changed").arg(m_tableName, it.key()));
    }
}

void THolder::openRange(Db::Table &table) const
{
    table.open();
    table.setIndexName(holderIndex());
    // Using the same values for both ends selects exactly the rows whose leading index fields
    // equal holderRange().
    table.setRange(holderRange(), holderRange());
}

} // namespace Host
