#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Db {
class Connection;
class Table;
} // namespace Db

namespace Host {

// One row of a holder as the user sees and changes it: its column values, its key once
// stored, and the order value the detail views sort by in their standard order.
class ORV_HOSTCORE_EXPORT THolderRecord
{
public:
    QVariant value(const QString &column) const { return m_values.value(column); }
    void setValue(const QString &column, const QVariant &value) { m_values.insert(column, value); }
    const QVariantMap &values() const { return m_values; }

    QVariantList key() const { return m_key; } // empty until the record is stored
    double order() const { return m_order; }
    bool isNew() const { return m_key.isEmpty(); }
    bool isChanged() const { return m_values != m_asRead; }

private:
    friend class THolder;
    QVariantMap m_values;
    QVariantMap m_asRead; // the stored values, to notice others' changes
    QVariantList m_key;
    double m_order = 0;
};

// The records of one kind that belong to one card (a firm's connections, a person's
// additions …), loaded through a cursor on their table, changed in memory by the
// DisplayList operations of the descendants and stored by Post() in one transaction.
//
// A descendant names the table, the index and the leading index values that select its
// records. Post() stores nothing of a record that another user or program changed or
// deleted since it was loaded: the whole post is refused and the holder keeps its changes.
//
// The seven hooks are signals, so that views attach and detach without the holder knowing
// them. Does not own the connection; GUI thread only.
class ORV_HOSTCORE_EXPORT THolder : public QObject
{
    Q_OBJECT

public:
    THolder(Db::Connection &connection, const QString &tableName, int listCode, QObject *parent = nullptr);
    ~THolder() override;

    Db::Connection &connection() const { return m_connection; }
    QString tableName() const { return m_tableName; }
    int listCode() const { return m_listCode; } // also the host's change-notification code

    const QList<THolderRecord> &records() const { return m_records; }
    bool isModified() const { return m_modified || !m_deleted.isEmpty(); }

    // Reads the card's records afresh; unposted changes are dropped.
    void Load();
    // Load() between the refresh hooks, so that views keep their selection.
    void Refresh();
    // Stores every change in one transaction and reloads. False when there was nothing to
    // store. Throws EOrvDatabaseError when storing fails; nothing is stored then and the
    // holder keeps its changes. When only the reload after storing fails, the holder is
    // left empty and unmodified.
    bool Post();

Q_SIGNALS:
    void beforeClear();
    void afterClear();
    void beforeLoad();
    void afterLoad();
    void repaint();
    void beforeRefresh();
    void afterRefresh();

protected:
    // The index of the table and its leading values that select the card's records.
    virtual QString holderIndex() const = 0;
    virtual QVariantList holderRange() const = 0;
    // Columns every new record gets (the owner's kind and key), set before the holder's.
    virtual QVariantMap newRecordValues() const = 0;

    // The DisplayList operations of the descendants build on these. Each marks the holder
    // modified and asks the views to repaint.
    int addRecord(const QVariantMap &values); // index of the new record
    void editRecord(int index, const QVariantMap &values);
    void deleteRecord(int index);

private:
    void clear();
    void checkUnchanged(Db::Table &table, const THolderRecord &record) const;
    void openRange(Db::Table &table) const;

    Db::Connection &m_connection;
    QString m_tableName;
    int m_listCode;
    QList<THolderRecord> m_records;
    QList<THolderRecord> m_deleted; // stored records removed from the list
    bool m_modified = false;
};

} // namespace Host
