#include "contactdb/Connection.h"

#include "contactdb/Collations_p.h"
#include "contactdb/Connection_p.h"
#include "contactdb/Schema.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QThread>

#include <limits>

using namespace Qt::StringLiterals;

namespace Db {

Q_LOGGING_CATEGORY(lcDb, "orvanta.db")

namespace {

// SQLite retries a locked database for up to 5 seconds before reporting SQLITE_BUSY.
constexpr int BusyTimeoutMs = 5000;
// Prepared statements kept per connection; scripts use a few dozen distinct texts.
constexpr int StatementCacheLimit = 256;

QString sqlExcerpt(const QString &sql)
{
    QString text = sql.simplified();
    // Whitespace is collapsed first, and the result is capped at 160 characters, so a
    // 200-character statement becomes its first 157 characters plus "...".
    return text.size() > 160 ? text.left(157) + u"..."_s : text;
}

// Only ASCII letters and underscores are accepted, plus digits after the first character;
// "LASTCEM" passes, while "9A", "A B" and the empty string fail.
bool isPlainIdentifier(const QString &name)
{
    const auto plain = [](QChar c, bool first) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (!first && c >= u'0' && c <= u'9');
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!plain(name.at(i), i == 0))
            return false;
    }
    return !name.isEmpty();
}

} // namespace

// The log gets the technical detail, such as SQLite's message, while the exception pairs it with
// the generic user-facing text.
void throwDatabaseError(const QString &detail)
{
    qCWarning(lcDb).noquote() << detail;
    throw EOrvDatabaseError(QCoreApplication::translate("Db::Connection",
                                                        "Při práci s databází kontaktů došlo k chybě."),
                            detail);
}

// --- Private ---------------------------------------------------------------------------

void Connection::Private::fail(const QString &context)
{
    // sqlite3_errmsg describes the most recent failing call on the handle, so fail() must run
    // before any other call on db.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"database not open"_s;
    throwDatabaseError(context.isEmpty() ? message : message + u" — "_s + context);
}

sqlite3_stmt *Connection::Private::prepareCached(const QString &sql)
{
    if (!db)
        throwDatabaseError(u"database not open"_s);
    auto it = cache.find(sql);
    if (it != cache.end())
        return it->second.get();
    // At the limit the whole cache is dropped rather than one entry, and later texts refill it
    // from empty.
    if (cache.size() >= StatementCacheLimit)
        cache.clear();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    // The persistent flag tells SQLite the statement will be reused many times; tail points just
    // past the first statement in the text.
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &raw, &tail) != SQLITE_OK)
        fail(u"in: "_s + sqlExcerpt(sql));
    StatementPtr statement(raw);
    if (!statement) // only a comment or blanks
        throwDatabaseError(u"empty statement: "_s + sqlExcerpt(sql));
    // Text after the first statement is rejected unless it is blank or a lone ";", so "SELECT 1;
    // SELECT 2" throws; executeMulti handles scripts of several statements.
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";")
        throwDatabaseError(u"more than one statement in: "_s + sqlExcerpt(sql));
    // The cache owns the statement; callers only borrow the raw pointer.
    return cache.emplace(sql, std::move(statement)).first->second.get();
}

void Connection::Private::bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // A null QVariant of any type, for example QVariant(QMetaType::fromType<int>()), is stored as
    // NULL, not as 0.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // SQLite integers are signed 64-bit, so 9223372036854775808 throws here instead of
            // wrapping to a negative number.
            if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                throwDatabaseError(u"integer value out of range: "_s + value.toString());
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because bytes is
            // destroyed at the end of this case.
            rc = sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray text = Connection::dateTimeText(value.toDateTime()).toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray text = value.toDate().toString(u"yyyy-MM-dd"_s).toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        // QString itself lands here, as does any other type convertible to text; anything else
        // throws instead of being stored.
        default: {
            if (!value.canConvert<QString>())
                throwDatabaseError(u"cannot store a value of type "_s + QString::fromUtf8(value.typeName()));
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(u"binding value %1"_s.arg(index));
}

void Connection::Private::bindAll(sqlite3_stmt *statement, const QVariantList &values)
{
    // A mismatch is caught before anything is bound: "a = ? AND b = ?" with one value throws with
    // both counts.
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != values.size())
        throwDatabaseError(u"statement expects %1 values, %2 given: %3"_s.arg(expected)
                               .arg(values.size())
                               .arg(sqlExcerpt(QString::fromUtf8(sqlite3_sql(statement)))));
    // Values are indexed from 0, but SQLite parameters are numbered from 1.
    for (int i = 0; i < values.size(); ++i)
        bind(statement, i + 1, values.at(i));
}

bool Connection::Private::step(sqlite3_stmt *statement)
{
    // The fault hook counts down once per step: after failStep(3), the third step throws without
    // reaching SQLite.
    if (failAt > 0 && --failAt == 0)
        throwDatabaseError(u"injected fault at: "_s + sqlExcerpt(QString::fromUtf8(sqlite3_sql(statement))));
    // SQLITE_ROW means a row is ready and SQLITE_DONE means the statement finished; any other code
    // throws through fail().
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(u"in: "_s + sqlExcerpt(QString::fromUtf8(sqlite3_sql(statement))));
}

QVariant Connection::Private::column(sqlite3_stmt *statement, int index) const
{
    // The switch follows the storage class of this row's value, not the declared column type, so
    // one column can yield a qlonglong in one row and a QString in another; NULL falls to the
    // default case.
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, index)));
    }
    case SQLITE_BLOB: {
        // An empty blob comes back as a null pointer; it must stay an empty blob, not NULL.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, index));
        return QVariant(QByteArray(data ? data : "", sqlite3_column_bytes(statement, index)));
    }
    default:
        return QVariant();
    }
}

RowSet Connection::Private::readAll(sqlite3_stmt *statement)
{
    // Column names are read before stepping, so a query with no rows still reports its columns.
    const int count = sqlite3_column_count(statement);
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(statement, i));
    QList<QVariantList> rows;
    while (step(statement)) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << column(statement, i);
        rows << std::move(row);
    }
    return RowSet(std::move(columns), std::move(rows));
}

QVariantList Connection::Private::firstRow(const QString &sql, const QVariantList &values)
{
    ConnectionUse use(*this);
    sqlite3_stmt *statement = prepareCached(sql);
    StatementReset reset(statement);
    bindAll(statement, values);
    QVariantList row;
    // Only the first row is read and the rest are ignored; the list is empty when no row comes
    // back.
    if (step(statement)) {
        const int count = sqlite3_column_count(statement);
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << column(statement, i);
    }
    return row;
}

void Connection::Private::runToEnd(sqlite3_stmt *statement)
{
    while (step(statement)) {
    }
}

// exec() neither claims the connection nor binds values; it serves open(), begin() and commit(),
// whose callers hold the claim already.
void Connection::Private::exec(const QString &sql)
{
    sqlite3_stmt *statement = prepareCached(sql);
    StatementReset reset(statement);
    runToEnd(statement);
}

// Under ORV_DB_THREAD_CHECK, the compare-exchange takes ownership when the owner is empty and
// allows re-entry by the thread that already owns the connection. A call from another thread
// throws, or, when mayThrow is false (close and rollback), logs and returns false.
bool Connection::Private::claim(bool mayThrow)
{
#ifdef ORV_DB_THREAD_CHECK
    void *const self = QThread::currentThreadId();
    void *holder = nullptr;
    if (!owner.compare_exchange_strong(holder, self) && holder != self) {
        const QString detail = u"connection %1 used by thread %2 while thread %3 uses it"_s.arg(path)
                                   .arg(quintptr(self), 0, 16)
                                   .arg(quintptr(holder), 0, 16);
        if (mayThrow)
            throwDatabaseError(detail);
        qCCritical(lcDb).noquote() << detail;
        return false;
    }
    ++claims;
#else
    Q_UNUSED(mayThrow)
#endif
    return true;
}

void Connection::Private::release()
{
#ifdef ORV_DB_THREAD_CHECK
    // Ownership is released only when no call is in progress and no transaction is open, so a
    // thread that holds a transaction keeps the connection between calls.
    if (--claims == 0 && depth == 0)
        owner.store(nullptr);
#endif
}

void Connection::Private::loadProfile()
{
    sqlite3_stmt *statement = prepareCached(u"SELECT \"SITE\", \"PROFILNAME\" FROM \"SITESET\" LIMIT 1"_s);
    StatementReset reset(statement);
    // If SITESET has no row, site and profileName are left unchanged.
    if (step(statement)) {
        site = int(sqlite3_column_int64(statement, 0));
        profileName = column(statement, 1).toString();
    }
}

// --- Connection ------------------------------------------------------------------------

Connection::Connection()
    : d(std::make_unique<Private>())
{
}

Connection::~Connection()
{
    close();
}

QString Connection::databaseFileName()
{
    return u"contacts.sqlite"_s;
}

QString Connection::profileDatabasePath(const QString &profileDir)
{
    return QDir(profileDir).filePath(databaseFileName());
}

void Connection::open(const QString &filePath)
{
    // Reopening first closes the current database, which drops its cached statements and rolls
    // back any open transaction.
    close();
    ConnectionUse use(*d);
    if (filePath.isEmpty())
        throwDatabaseError(u"no database path given"_s);
    // ":memory:" is passed literally; other paths are converted to the local file-name encoding.
    const QByteArray path = filePath == u":memory:"_s ? QByteArray(":memory:") : QFile::encodeName(filePath);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // db can be null when SQLite could not allocate a handle, so the message falls back to the
        // text for rc; a partly opened handle is still closed.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throwDatabaseError(message + u" — opening "_s + filePath);
    }
    d->db = db;
    d->path = filePath;
    try {
        Internal::registerCollations(db);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        // WAL is not applied to an in-memory database.
        if (filePath != u":memory:"_s)
            d->exec(u"PRAGMA journal_mode = WAL"_s);
        d->exec(u"PRAGMA synchronous = NORMAL"_s);
        // Savepoint journals and sorters stay in memory, and a profile's name indexes stay
        // in the page cache: a post through the table objects touches a few pages of each.
        d->exec(u"PRAGMA temp_store = MEMORY"_s);
        // A negative cache_size is in KiB, so this allows about 16000 KiB of page cache.
        d->exec(u"PRAGMA cache_size = -16000"_s);
        d->exec(u"PRAGMA foreign_keys = ON"_s);
        // The schema upgrade runs after the collations are registered, because indexed columns
        // need them; loadProfile runs after the upgrade, which creates SITESET.
        Schema::upgrade(*this);
        d->loadProfile();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    if (!d->db)
        return;
    ConnectionUse use(*d, false);
    // If another thread holds the connection, close does nothing; claim() has already logged the
    // conflict.
    if (!use.claimed())
        return;
    d->cache.clear();
    // Cached statements are dropped before closing, and an unfinished transaction is rolled back
    // with its result ignored, because close must not throw.
    if (d->depth > 0)
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->depth = 0;
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->path.clear();
    d->site = 0;
    d->profileName.clear();
}

bool Connection::isOpen() const
{
    return d->db != nullptr;
}

QString Connection::filePath() const
{
    return d->path;
}

int Connection::schemaVersion() const
{
    // The const_cast is needed only because scalar() goes through the statement cache and is not
    // const.
    return int(const_cast<Connection *>(this)->scalar(u"PRAGMA user_version"_s).toLongLong());
}

void Connection::execute(const QString &sql, const QVariantList &values)
{
    ConnectionUse use(*d);
    sqlite3_stmt *statement = d->prepareCached(sql);
    StatementReset reset(statement);
    d->bindAll(statement, values);
    d->runToEnd(statement);
}

RowSet Connection::query(const QString &sql, const QVariantList &values)
{
    ConnectionUse use(*d);
    sqlite3_stmt *statement = d->prepareCached(sql);
    StatementReset reset(statement);
    d->bindAll(statement, values);
    return d->readAll(statement);
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    ConnectionUse use(*d);
    sqlite3_stmt *statement = d->prepareCached(sql);
    StatementReset reset(statement);
    d->bindAll(statement, values);
    // Returns the first column of the first row, or a null QVariant when there is no row.
    return d->step(statement) ? d->column(statement, 0) : QVariant();
}

void Connection::executeMulti(const QString &sql)
{
    if (!d->db)
        throwDatabaseError(u"database not open"_s);
    ConnectionUse use(*d);
    char *error = nullptr;
    // sqlite3_exec bypasses the cache and runs the statements in order; any that succeeded before
    // the failing one stay applied unless an enclosing transaction rolls them back.
    if (sqlite3_exec(d->db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throwDatabaseError(message + u" — in: "_s + sqlExcerpt(sql));
    }
}

qint64 Connection::lastInsertRowId() const
{
    return d->db ? sqlite3_last_insert_rowid(d->db) : 0;
}

int Connection::changes() const
{
    return d->db ? sqlite3_changes(d->db) : 0;
}

bool Connection::tableExists(const QString &name)
{
    // With NOCASE the name matches ignoring ASCII case, so "siteset" finds "SITESET".
    return scalar(u"SELECT count(*) FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"_s,
                  {name})
               .toLongLong()
           > 0;
}

// Transactions: depth 0 is autocommit. The outermost begin() is BEGIN [IMMEDIATE], each
// inner one a savepoint named after its depth. commit() lowers the depth only when the
// COMMIT/RELEASE succeeded, so a failed commit is still rolled back by the caller's
// Transaction. rollback() never throws: it runs on unwinding paths.
void Connection::begin(TransactionMode mode)
{
    ConnectionUse use(*d);
    // Savepoints are named after the depth before the increment: the first nested begin() creates
    // orv_sp1 at depth 1.
    if (d->depth == 0)
        d->exec(mode == TransactionMode::Immediate ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s);
    else
        d->exec(u"SAVEPOINT orv_sp%1"_s.arg(d->depth));
    // The depth rises only if the SQL succeeded, because a throwing exec() skips this line.
    ++d->depth;
}

void Connection::commit()
{
    ConnectionUse use(*d);
    if (d->depth <= 0)
        throwDatabaseError(u"commit without a transaction"_s);
    if (d->depth == 1)
        d->exec(u"COMMIT"_s);
    else
        d->exec(u"RELEASE orv_sp%1"_s.arg(d->depth - 1));
    --d->depth;
}

void Connection::rollback()
{
    if (d->depth <= 0 || !d->db)
        return;
    ConnectionUse use(*d, false);
    if (!use.claimed())
        return;
    // The depth is lowered before the SQL, whose errors are ignored. Going from depth 2 to 1 runs
    // "ROLLBACK TO orv_sp1; RELEASE orv_sp1", which undoes the savepoint's work and removes it.
    --d->depth;
    if (d->depth == 0) {
        // After some errors SQLite has already ended the transaction itself, and
        // sqlite3_get_autocommit reports that.
        if (!sqlite3_get_autocommit(d->db))
            sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = "orv_sp" + QByteArray::number(d->depth);
        sqlite3_exec(d->db, ("ROLLBACK TO " + name + "; RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    }
}

int Connection::transactionDepth() const
{
    return d->depth;
}

int Connection::site() const
{
    return d->site;
}

QString Connection::profileName() const
{
    return d->profileName;
}

void Connection::setProfile(const QString &name, int site)
{
    Transaction transaction(*this);
    // The UPDATE has no WHERE clause and sets every SITESET row.
    execute(u"UPDATE \"SITESET\" SET \"SITE\" = ?, \"PROFILNAME\" = ?"_s, {site, name});
    transaction.commit();
    // The cached identity changes only after the commit succeeded, so a failed write leaves site()
    // and profileName() unchanged.
    d->site = site;
    d->profileName = name;
}

QString Connection::domainName() const
{
    return d->domainName;
}

void Connection::setDomainName(const QString &domainName)
{
    // The domain name is held only in memory and is never written to the database.
    d->domainName = domainName;
}

qint64 Connection::nextCounter(const QString &counterColumn)
{
    // Column names cannot be bound; only plain names reach the SQL text.
    if (!isPlainIdentifier(counterColumn))
        throwDatabaseError(u"invalid counter name: "_s + counterColumn);
    // Keys are 32-bit signed: an exhausted counter raises nothing and hands out nothing.
    constexpr qint64 Last = std::numeric_limits<qint32>::max();
    const QString quoted = u'"' + counterColumn + u'"';
    // The increment and the read-back happen in a single statement. A counter at 2147483646
    // returns 2147483647, and the next call matches no row and returns a null QVariant.
    const QVariant next = scalar(
        u"UPDATE \"SITESET\" SET %1 = %1 + 1 WHERE %1 < %2 RETURNING %1"_s.arg(quoted).arg(Last));
    if (!next.isNull())
        return next.toLongLong();
    // A null result means either that SITESET is empty or that the counter is exhausted; the count
    // separates the two cases.
    if (scalar(u"SELECT count(*) FROM \"SITESET\""_s).toLongLong() == 0)
        throwDatabaseError(u"SITESET has no row"_s);
    throw EOrvDatabaseError(
        QCoreApplication::translate("Db::Connection",
                                    "Pro nový záznam už nezbývá volný klíč: číselná řada %1 je vyčerpána.")
            .arg(counterColumn),
        u"counter %1 is at %2"_s.arg(counterColumn).arg(Last));
}

QString Connection::dateTimeText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    // The time is converted to local time and written without an offset, so a UTC 12:00 value is
    // stored as 13:00 in a UTC+1 zone.
    return dateTime.toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s);
}

QDateTime Connection::dateTimeFromText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    // A space separator at position 10, the form produced by SQLite's datetime(), is accepted by
    // replacing it with 'T'.
    if (text.size() >= 11 && text.at(10) == u' ')
        text[10] = u'T';
    // Text without an offset is read as local time, matching what dateTimeText writes.
    QDateTime result = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!result.isValid())
        return QDateTime();
    return result;
}

#ifdef ORV_DB_FAULT_HOOK
void Connection::failStep(int n)
{
    // A zero or negative n disarms the hook.
    d->failAt = n > 0 ? n : 0;
}

bool Connection::faultPending() const
{
    return d->failAt > 0;
}
#endif

// --- Transaction -----------------------------------------------------------------------

Transaction::Transaction(Connection &connection, Connection::TransactionMode mode)
    : m_connection(connection)
{
    // If begin() throws, the Transaction is never constructed, so its destructor does not roll
    // anything back.
    m_connection.begin(mode);
}

Transaction::~Transaction()
{
    if (m_open)
        m_connection.rollback();
}

void Transaction::commit()
{
    // m_open is cleared only after commit() returns, so a failed commit is still rolled back by
    // the destructor.
    m_connection.commit();
    m_open = false;
}

} // namespace Db
