#pragma once

// Internals of Db::Connection shared with the interpreter and the cursor layer of this
// folder. Nothing outside contactdb/ includes this file.

#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"

#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <unordered_map>

// Debug and test builds check that one thread at a time uses a connection.
#if !defined(NDEBUG) || defined(ORV_DB_FAULT_HOOK)
#define ORV_DB_THREAD_CHECK
#endif

namespace Db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

struct StatementFinalize
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

[[noreturn]] void throwDatabaseError(const QString &detail);

class Connection::Private
{
public:
    sqlite3 *db = nullptr;
    QString path;
    int depth = 0;
    int site = 0;
    QString profileName;
    QString domainName;
    int failAt = 0; // fault hook: steps left until the failure; 0 = off
    std::unordered_map<QString, StatementPtr> cache;

    // A prepared statement for `sql`, kept for reuse; reset and unbound.
    sqlite3_stmt *prepareCached(const QString &sql);
    // Binds `value` to the 1-based placeholder `index` in the storage forms of the schema.
    void bind(sqlite3_stmt *statement, int index, const QVariant &value);
    void bindAll(sqlite3_stmt *statement, const QVariantList &values);
    // Steps once: true when a row is ready, false when done. Throws with SQLite's message;
    // the fault hook fails here.
    bool step(sqlite3_stmt *statement);
    QVariant column(sqlite3_stmt *statement, int index) const;
    RowSet readAll(sqlite3_stmt *statement); // steps to the end
    // The first row of a query without its column names (empty when there is none): the
    // cursor layer reads one row per move.
    QVariantList firstRow(const QString &sql, const QVariantList &values);
    void runToEnd(sqlite3_stmt *statement);
    void exec(const QString &sql); // unprepared, no values, counted by the hook
    [[noreturn]] void fail(const QString &context);
    void loadProfile();

    // The calling thread claims the connection for one use (see ConnectionUse). A claim by
    // a second thread while another holds it is an error: with `mayThrow` an
    // EOrvDatabaseError, else (destructor, rollback) a critical log line; false then.
    bool claim(bool mayThrow = true);
    void release();

#ifdef ORV_DB_THREAD_CHECK
    std::atomic<void *> owner{nullptr}; // the claiming thread's id
    int claims = 0;                     // nested claims of the owner
#endif
};

// One use of a connection by the calling thread: a call, or an open transaction, which
// keeps the claim until its end (begin() leaves depth > 0, so release() keeps the owner).
// A hand-over between threads is therefore allowed between uses, and two threads that use
// the connection at the same time are caught in debug and test builds.
class ConnectionUse
{
public:
    explicit ConnectionUse(Connection::Private &d, bool mayThrow = true)
        : m_d(d)
        , m_claimed(d.claim(mayThrow))
    {
    }
    ~ConnectionUse()
    {
        if (m_claimed)
            m_d.release();
    }
    ConnectionUse(const ConnectionUse &) = delete;
    ConnectionUse &operator=(const ConnectionUse &) = delete;
    bool claimed() const { return m_claimed; }

private:
    Connection::Private &m_d;
    bool m_claimed;
};

// Resets a statement when leaving a scope, so a cached one is ready for its next use even
// after an exception.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }
    ~StatementReset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset &) = delete;
    StatementReset &operator=(const StatementReset &) = delete;

private:
    sqlite3_stmt *m_statement;
};

} // namespace Db
