#pragma once

// What the table-cursor layer knows of a table or view, read from the schema when a cursor
// opens. Internal to contactdb/.

#include <QList>
#include <QString>
#include <QStringList>

namespace Db {

class Connection;

namespace Internal {

// A column of an index or of the record key, with the collation it is compared by.
struct OrderColumn
{
    QString name;
    QString collation; // "BINARY", "CZECH_CI", …
    bool nullable = true;
};

class TableShape
{
public:
    // Throws EOrvDatabaseError for a name that is neither a table nor a view with a table
    // behind it (Schema::viewTable), and for a table without a key.
    static TableShape load(Connection &connection, const QString &name);

    // The columns of an index of the source table; "" is the host's primary index
    // (Schema::primaryIndexName, else the table's key). `resolvedName` gets the index's
    // name as the schema spells it ("" for the primary index). Throws EOrvDatabaseError for
    // an unknown index.
    QList<OrderColumn> index(Connection &connection, const QString &indexName, QString *resolvedName) const;

    QString name;          // as the schema spells it
    QString source;        // the table whose key and indexes serve: itself or a view's table
    bool readOnly = false; // a view
    QStringList columns;
    QList<OrderColumn> key;                    // the record's identity: the key pair, else the primary key
    QString cpcColumn, cColumn, counterColumn; // allocation of a new key pair; empty when none

    QStringList keyNames() const;
    bool isNullable(const QString &column) const;

private:
    QList<OrderColumn> indexColumns(Connection &connection, const QString &index) const;

    QStringList m_notNull; // columns of the source declared NOT NULL, and the key
};

} // namespace Internal
} // namespace Db
