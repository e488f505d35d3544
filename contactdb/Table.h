#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Db {

class Connection;
class Table;

// A column of a cursor's current record, as ST_FieldByName hands it out. An observer: valid
// while its Table lives. Reading at EOF gives a null value.
class Field
{
public:
    Field(Table *table, int column)
        : m_table(table)
        , m_column(column)
    {
    }
    QString fieldName() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const; // NULL → ""
    qint64 asInteger() const; // NULL → 0
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const; // from the stored timestamp text
    QByteArray asBytes() const;
    void setValue(const QVariant &value); // the table must be in Edit or Insert state

private:
    Table *m_table;
    int m_column;
};

// A cursor on one table of a Connection, or read-only on one of the display views
// (Schema::viewTable): current index (by index name), an optional key range, a current
// record, and an edit buffer (Append/Edit → Post/Cancel).
//
// Records are identified by their key (the key pair, else the table's primary key), never
// by SQLite's rowid, which SQLite hands out again after a delete. The cursor keeps the
// current record as it read it; its place in the order is that record's index values and
// key, so moving, finding and posting cost one or a few index seeks whatever the size of
// the table, and other cursors' changes show as soon as the cursor moves. "The primary
// index" (an empty index name) is the host's primary index of the table
// (Schema::primaryIndexName), which need not be the key pair a post allocates.
// Each index orders and compares by its own collation (Czech order for names).
//
// Posting a new record on a table with a key pair and a SITESET counter allocates the key
// (CPC := the connection's site, C := the raised counter) unless the caller set a non-zero
// C, and fills the audit columns present in the table (CREATOR, LASTEDIT := the connection's
// domain name; CRDATE, EDDATE, SYNDATE := now; SITE := site; COUNTER := 1). Posting an edit
// sets LASTEDIT and EDDATE. Each post is one transaction (a savepoint inside an outer one),
// so a failed post stores nothing and raises no counter; the buffer stays as it was.
//
// Another cursor or program may change or delete the current record meanwhile: edit(),
// post() and remove() then refuse with an EOrvDatabaseError that says so (in Czech), and
// nothing is overwritten; refresh() or a new search reads the record again. post() reports
// whether a row was stored.
//
// Moving or re-reading while a record is being edited or appended is an error (post or
// cancel first), so nothing is stored implicitly. Errors throw EOrvDatabaseError.
// Threads: as the Connection.
class Table
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Table(Connection &connection, const QString &tableName);
    virtual ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    Connection &connection() const;
    QString tableName() const;
    QStringList fieldNames() const; // valid once open
    State state() const;
    bool isOpen() const { return state() != State::Inactive; }
    bool isReadOnly() const; // a view; valid once open

    void open(); // positions on the first record
    void close();

    // "" selects the primary index. Throws for an index the table does not have.
    void setIndexName(const QString &indexName);
    QString indexName() const;
    QStringList indexFields() const;

    bool findKey(const QVariantList &leadingValues);                 // positioned when true; unchanged when false
    bool findNearest(const QVariantList &leadingValues);             // first at or after; false at EOF
    void setRange(const QVariantList &from, const QVariantList &to); // leading values, inclusive
    void cancelRange();
    // The first record in the current order whose columns equal the values; ignoring case
    // compares text ignoring the case of every letter. Reads the range through.
    bool locate(const QStringList &columns, const QVariantList &values, bool caseInsensitive = false);
    bool gotoCurrent(const Table &other); // same table: position on other's record; false when it has none

    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;        // counts the range; kept until it changes or refresh()
    int recNo() const;              // 0-based; -1 when empty; counts the records before
    void refresh();                 // re-reads the record, or moves to the next one when it is gone
    QStringList keyFields() const;  // the columns that identify a record
    QVariantList recordKey() const; // the current record's key; empty at EOF

    void append();
    void edit(); // throws when the record was changed or deleted meanwhile
    bool post(); // true when a row was stored; false when nothing was set
    void cancel();
    void remove(); // deletes the current record, then stands on the next

    int fieldIndex(const QString &name) const; // -1 when missing
    Field fieldByName(const QString &name);    // throws for an unknown column
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    void setValue(const QString &name, const QVariant &value);
    void setValue(int column, const QVariant &value);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Db
