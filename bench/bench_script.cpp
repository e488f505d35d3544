// bench_script: what the script interpreter costs over running the same statements through
// the SQLite C API, for a short look-up script and for the mail import's save script.
// Usage: bench_script [rows=10000] [lookups=20000] [saves=2000] [rounds=5]

#include "mailimport/MailScripts.h"

#include "contactdb/Connection.h"
#include "contactdb/ScriptInterpreter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Mail::Scripts::IsEmailInDB;
using Mail::Scripts::SaveEmail;

// Pads i with zeros to ten decimal digits after a fixed prefix, so every id has the same length;
// for example, i = 42 ends in 0000000042. The fill, both look-up paths and both save paths build
// ids this way, so the same i names the same row everywhere.
QString entryId(int i)
{
    return u"00000000AB12CD34EF56%1"_s.arg(i, 10, 10, QChar(u'0'));
}

// Both the fill and both save paths store this same byte blob, so the script side and the C API
// side write equal payloads.
const QByteArray Body = QByteArray("<html><body><p>Dobr\xc3\xbd den, pos\xc3\xadl\xc3\xa1m nab\xc3\xad"
                                   "dku.</p></body></html>")
                            .repeated(20);

// These are the named parameters SaveEmail is run with, and Direct::save binds the same values by
// position. The NEW- prefix keeps ENTRYID apart from every filled row's id. LINKID 26, CPCX 1, CX
// 1 and PRIORITA 2 reappear in the LINK row that Direct::save writes.
QVariantMap saveParams(int i)
{
    return {{u"TO"_s, u"jan.novak@alfastavby.cz"_s},
            {u"FROM"_s, u"info@alfastavby.cz"_s},
            {u"SUBJECT"_s, u"Nabídka %1"_s.arg(i)},
            {u"DATE"_s, QDateTime(QDate(2024, 3, 1), QTime(14, 5))},
            {u"HAS_ATTACH"_s, false},
            {u"BODY"_s, Body},
            {u"BODYTYPE"_s, 1},
            {u"SITE"_s, 1},
            {u"ENTRYID"_s, u"NEW-"_s + entryId(i)},
            {u"DOMNAME"_s, u"NOVAK"_s},
            {u"PRIORITA"_s, 2},
            {u"LINKID"_s, 26},
            {u"CPCX"_s, 1},
            {u"CX"_s, 1}};
}

// Inserts rows e-mails with CEM 1 to rows and ids entryId(0) to entryId(rows - 1) in one
// transaction. It then sets LASTCEM to rows, so a save that raises LASTCEM by one first gets rows
// + 1, past every filled CEM.
void fill(Db::Connection &connection, int rows)
{
    Db::Transaction transaction(connection);
    for (int i = 0; i < rows; ++i) {
        connection.execute(u"INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"SUBJECT\", \"ENTRYID\", \"BODY\")"
                           " VALUES (1, ?, ?, ?, ?)"_s,
                           {i + 1, u"Zpráva %1"_s.arg(i), entryId(i), Body});
    }
    connection.execute(u"UPDATE \"SITESET\" SET \"LASTCEM\" = ?"_s, {rows});
    transaction.commit();
}

// The baseline: prepared once, bound, stepped, reset — the least any caller could do.
class Direct
{
public:
    // Every statement is prepared once here, and a failed prepare ends the process. Writers wait
    // up to 5 seconds on a locked file instead of failing at once.
    explicit Direct(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr);
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA synchronous = NORMAL");
        m_lookup = prepare("SELECT \"CPCEM\", \"CEM\" FROM \"EMAIL\" WHERE \"ENTRYID\" = ?");
        m_begin = prepare("BEGIN IMMEDIATE");
        m_commit = prepare("COMMIT");
        m_exists = prepare("SELECT EXISTS (SELECT * FROM \"EMAIL\" WHERE \"ENTRYID\" = ?)");
        m_raise = prepare("UPDATE \"SITESET\" SET \"LASTCEM\" = \"LASTCEM\" + 1, \"LASTCL\" = \"LASTCL\" + 1");
        m_lastCem = prepare("SELECT \"LASTCEM\" FROM \"SITESET\" LIMIT 1");
        m_lastCl = prepare("SELECT \"LASTCL\" FROM \"SITESET\" LIMIT 1");
        // There are 16 placeholders for 18 columns, because COUNTER is fixed at 1 and UID at the
        // empty literal. save binds them in this column order.
        m_insertEmail = prepare(
            "INSERT INTO \"EMAIL\" (\"CPCEM\", \"CEM\", \"TO\", \"FROM\", \"SUBJECT\", \"DATE\", \"HAS_ATTACH\", \"BODY\","
            " \"BODYTYPE\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\", \"UID\","
            " \"ENTRYID\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '', ?)");
        // There are 14 placeholders for 17 columns, because SECTION and FUNCTION are empty
        // literals and COUNTER is 1. The first eight take the integer loop in save.
        m_insertLink = prepare(
            "INSERT INTO \"LINK\" (\"ID\", \"CPCL\", \"CL\", \"CPCX\", \"CX\", \"CPCY\", \"CY\", \"PRIORITA\", \"SECTION\","
            " \"FUNCTION\", \"CREATOR\", \"LASTEDIT\", \"CRDATE\", \"EDDATE\", \"SYNDATE\", \"SITE\", \"COUNTER\")"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?, 1)");
    }
    // Each statement recorded in m_all is finalized before the connection is closed.
    ~Direct()
    {
        for (sqlite3_stmt *s : m_all)
            sqlite3_finalize(s);
        sqlite3_close_v2(m_db);
    }

    // Binds with SQLITE_STATIC, so id must outlive the step. The caller's temporary lasts until
    // lookup returns. Filled rows have CPCEM 1 and CEM of at least 1, so each matching row adds 1.
    int lookup(const QByteArray &id)
    {
        sqlite3_bind_text(m_lookup, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        int found = 0;
        while (sqlite3_step(m_lookup) == SQLITE_ROW)
            found += int(sqlite3_column_int64(m_lookup, 0) + sqlite3_column_int64(m_lookup, 1) > 0);
        sqlite3_reset(m_lookup);
        return found;
    }

    // Mirrors the save script inside one BEGIN IMMEDIATE transaction. It checks the id. If the id
    // is new, it raises both SITESET counters, reads them back as the new CEM and CL, inserts the
    // e-mail and then a LINK row that points at it. Ids are new in every round, so each call
    // inserts.
    void save(int i)
    {
        const QByteArray id = (u"NEW-"_s + entryId(i)).toUtf8();
        const QByteArray now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s).toUtf8();
        const QByteArray subject = u"Nabídka %1"_s.arg(i).toUtf8();
        run(m_begin);
        sqlite3_bind_text(m_exists, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        sqlite3_step(m_exists);
        // Column 0 of EXISTS is 0 or 1.
        const bool exists = sqlite3_column_int(m_exists, 0);
        sqlite3_reset(m_exists);
        if (!exists) {
            run(m_raise);
            // These are read after the raise and inside the same transaction, so they are the
            // raised values. After a fill of 10,000 rows, the first save gets CEM 10001.
            const qint64 cem = single(m_lastCem), cl = single(m_lastCl);
            // k is the next 1-based parameter index, shared by the lambda and the direct binds.
            // The calls must follow the INSERT's column order exactly. It is set back to 1 before
            // the link statement.
            int k = 1;
            auto text = [&](sqlite3_stmt *s, const QByteArray &v) {
                sqlite3_bind_text(s, k++, v.constData(), int(v.size()), SQLITE_STATIC);
            };
            sqlite3_bind_int(m_insertEmail, k++, 1);
            sqlite3_bind_int64(m_insertEmail, k++, cem);
            text(m_insertEmail, "jan.novak@alfastavby.cz");
            text(m_insertEmail, "info@alfastavby.cz");
            text(m_insertEmail, subject);
            text(m_insertEmail, "2024-03-01T14:05:00.000");
            sqlite3_bind_int(m_insertEmail, k++, 0);
            sqlite3_bind_blob(m_insertEmail, k++, Body.constData(), int(Body.size()), SQLITE_STATIC);
            sqlite3_bind_int(m_insertEmail, k++, 1);
            text(m_insertEmail, "NOVAK");
            text(m_insertEmail, "NOVAK");
            text(m_insertEmail, now);
            text(m_insertEmail, now);
            text(m_insertEmail, now);
            sqlite3_bind_int(m_insertEmail, k++, 1);
            text(m_insertEmail, id);
            run(m_insertEmail);
            k = 1;
            // The values follow the column order ID, CPCL, CL, CPCX, CX, CPCY, CY, PRIORITA. CY is
            // the new e-mail's CEM, which ties the link to it.
            for (qint64 v : {qint64(26), qint64(1), cl, qint64(1), qint64(1), qint64(1), cem, qint64(2)})
                sqlite3_bind_int64(m_insertLink, k++, v);
            text(m_insertLink, "NOVAK");
            text(m_insertLink, "NOVAK");
            text(m_insertLink, now);
            text(m_insertLink, now);
            text(m_insertLink, now);
            sqlite3_bind_int(m_insertLink, k++, 1);
            run(m_insertLink);
        }
        // The commit also runs when the id already existed, so the transaction opened by BEGIN
        // always ends.
        run(m_commit);
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        m_all.push_back(s);
        return s;
    }
    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Used for statements that return no rows. Any result other than SQLITE_DONE ends the process,
    // so a failed save is never timed. clear_bindings sets every parameter to NULL, so a bind left
    // out stores NULL instead of the previous save's value.
    void run(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "step failed: %s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    // Returns the first column of the first row.
    qint64 single(sqlite3_stmt *s)
    {
        sqlite3_step(s);
        const qint64 v = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        return v;
    }

    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_all;
    sqlite3_stmt *m_lookup, *m_begin, *m_commit, *m_exists, *m_raise, *m_lastCem, *m_lastCl, *m_insertEmail,
        *m_insertLink;
};

// Takes the upper middle element of a sorted copy: index 2 for 5 rounds, and also index 2 of 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds per operation of `body` run `count` times.
double timeIt(int count, const std::function<void(int)> &body)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        body(i);
    // Nanoseconds divided by 1000 give microseconds, then divided by count give the cost of one
    // call. For example, 40,000,000 ns over 20,000 look-ups is 2 us each.
    return double(timer.nsecsElapsed()) / 1000.0 / count;
}

} // namespace

// Arguments are read by position with defaults. A non-numeric argument becomes 0.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.value(1, u"10000"_s).toInt();
    const int lookups = args.value(2, u"20000"_s).toInt();
    const int saves = args.value(3, u"2000"_s).toInt();
    const int rounds = args.value(4, u"5"_s).toInt();

    // Each path gets its own profile filled with the same rows, so neither path's saves show up in
    // the other's look-ups or keys.
    QTemporaryDir dirScript, dirDirect;
    Db::Connection connection;
    connection.openProfile(dirScript.path());
    connection.setProfile(u"bench"_s, 1);
    fill(connection, rows);
    {
        // This connection is destroyed at the closing brace, before Direct opens that profile's
        // database file.
        Db::Connection other;
        other.openProfile(dirDirect.path());
        other.setProfile(u"bench"_s, 1);
        fill(other, rows);
    }
    Direct direct(Db::Connection::profileDatabasePath(dirDirect.path()));
    Db::ScriptInterpreter interpreter(connection);

    std::vector<double> lookupScript, lookupDirect, saveScript, saveDirect;
    int hits = 0;
    // Each round times the script path and then the C API path. The index (i * 7919) % rows jumps
    // through the table; with 10,000 rows, i = 2 gives 5838.
    for (int round = 0; round < rounds; ++round) {
        lookupScript.push_back(timeIt(lookups, [&](int i) {
            hits += interpreter.run(IsEmailInDB, QStringList{entryId((i * 7919) % rows)}).recordCount();
        }));
        lookupDirect.push_back(
            timeIt(lookups, [&](int i) { hits += direct.lookup(entryId((i * 7919) % rows).toUtf8()); }));
        // Each round gets fresh ids; round 1 with 2,000 saves uses ids 2000 to 3999.
        const int base = round * saves;
        saveScript.push_back(timeIt(saves, [&](int i) { interpreter.run(SaveEmail, saveParams(base + i)); }));
        saveDirect.push_back(timeIt(saves, [&](int i) { direct.save(base + i); }));
    }
    // Every look-up on both paths must find exactly one row: 2 × rounds × lookups, for example 2 ×
    // 5 × 20,000 = 200,000.
    if (hits != 2 * rounds * lookups) {
        std::fprintf(stderr, "look-ups found %d rows, expected %d\n", hits, 2 * rounds * lookups);
        return 1;
    }
    // These are medians over the rounds. A ratio above 1 means the script costs more.
    const double ls = median(lookupScript), ld = median(lookupDirect);
    const double ss = median(saveScript), sd = median(saveDirect);
    std::printf("EMAIL rows: %d, look-ups per round: %d, saves per round: %d, rounds: %d (medians)\n", rows, lookups,
                saves, rounds);
    std::printf("%-34s %10s %10s %8s\n", "", "script", "C API", "ratio");
    std::printf("%-34s %8.2f us %7.2f us %7.2fx\n", "look-up by ENTRYID (IsEmailInDB)", ls, ld, ls / ld);
    std::printf("%-34s %8.2f us %7.2f us %7.2fx\n", "SaveEmail (new e-mail + link)", ss, sd, ss / sd);
    return 0;
}
