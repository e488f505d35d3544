// bench_diarylist: what the diary manager's list loads cost against the bare read of the
// rows they need, on a profile file on disk. The diary holds 20,000 events of one user over
// three years (2024–2026), 500 of them series (daily, weekly, monthly). Measured: the main
// list's month and year loads (read, expand series, split days, sort, notify) and a search
// over the whole time axis, each against one prepared SELECT of the range's DIAR rows
// through the SQLite C API (every column read), and reported as a ratio.
// Usage: bench_diarylist [events=20000] [series=500] [repeats=20]

#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TDiarManager.h"

#include "contactdb/Connection.h"
#include "contactdb/DiaryRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// This name is used as the diary owner, the recipient, the profile's domain name and the one USERS
// row.
const QString User = u"NOVAK"_s;

// Stores events rows in one transaction through the repository, then runs ANALYZE so both readers
// query with statistics.
void fill(Db::Connection &connection, int events, int series)
{
    connection.execute(u"INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"FULLNAME\") VALUES (1, 1, ?, ?)"_s,
                       {User, User});
    Db::DiaryRepository diary(connection);
    Db::Transaction transaction(connection);
    const QDate first(2024, 1, 1);
    for (int i = 0; i < events; ++i) {
        Diary::TTimelineEvent event;
        event.Owner = User;
        // 1096 days span 2024 to 2026. The qint64 keeps i * 7919 from overflowing int for large i.
        const QDate day = first.addDays((qint64(i) * 7919) % 1096);
        // Starts fall on the half hour from 08:00 (i % 20 = 0) to 17:30 (i % 20 = 19), and
        // durations run from 30 to 120 minutes, stored as fractions of a day.
        event.Start = Orv::toDelphi(day, (8 * 60 + (i % 20) * 30) * 60'000);
        event.Duration = (30 + (i % 4) * 30) / 1440.0;
        event.EventType = quint8(i % 10 == 0 ? 4 : 0);
        if (event.EventType == 4)
            event.Duration += 2;
        // Every 97th event carries the text the search below asks for.
        event.SetMemo({u"Událost %1"_s.arg(i), i % 97 == 0 ? u"jednání s bankou"_s : u"běžná schůzka"_s});
        // The first series events become series. They are reset to type 0 and one hour, which also
        // overrides the type 4 set for multiples of 10.
        if (i < series) {
            event.Repeated = true;
            event.EventType = 0;
            event.Duration = 1.0 / 24;
            // RSD holds the start's whole day number as a string without decimals.
            event.setSetting(u"RSD"_s, QString::number(Orv::delphiTrunc(event.Start), 'f', 0));
            event.setSetting(u"RSQ"_s, i % 3);
            event.setSetting(u"REV"_s, 1 + i % 2);
            event.setSetting(u"RMO"_s, 1);
            event.setSetting(u"RTH"_s, 1);
            event.setSetting(u"RCT"_s, 20 + i % 200);
        }
        diary.add(Diary::storedRow(event), {User});
    }
    transaction.commit();
    connection.execute(u"ANALYZE"_s);
}

// Decodes both byte runs as UTF-8 and compares them ignoring case. The unused pointer is the user
// data registered as nullptr.
int compareIgnoringCase(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    return QString::fromUtf8(static_cast<const char *>(left), leftSize)
        .compare(QString::fromUtf8(static_cast<const char *>(right), rightSize), Qt::CaseInsensitive);
}

// The baseline: the range's rows through one prepared statement, every column read.
class PlainRead
{
public:
    explicit PlainRead(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        // RECIPIENT compares ignoring case; the profile's connections register the same rule.
        sqlite3_create_collation(m_db, "UNICODE_CI", SQLITE_UTF8, nullptr, compareIgnoringCase);
        // ?2 (range end) is compared with RANGEFROM and ?3 (range start) with RANGETO, so the
        // query returns the user's rows whose stored range overlaps the requested one.
        sqlite3_prepare_v2(m_db,
                           "SELECT * FROM \"DIAR\" WHERE \"RECIPIENT\" = ?1 AND \"RANGEFROM\" <= ?2"
                           " AND \"RANGETO\" >= ?3 ORDER BY \"START\"",
                           -1, &m_statement, nullptr);
    }
    ~PlainRead()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_db);
    }
    // The byte arrays outlive the step, as SQLITE_STATIC requires. Each column is read as text, so
    // SQLite converts every value, as a reader taking all fields would.
    int read(Orv::TDateTime from, Orv::TDateTime to)
    {
        const QByteArray user = User.toUtf8(), fromText = Orv::wallTimeText(from).toUtf8(),
                         toText = Orv::wallTimeText(to).toUtf8();
        sqlite3_bind_text(m_statement, 1, user.constData(), int(user.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_statement, 2, toText.constData(), int(toText.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_statement, 3, fromText.constData(), int(fromText.size()), SQLITE_STATIC);
        int rows = 0;
        qint64 bytes = 0;
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(m_statement); ++c) {
                sqlite3_column_text(m_statement, c);
                bytes += sqlite3_column_bytes(m_statement, c);
            }
        }
        sqlite3_reset(m_statement);
        m_bytes += bytes; // keeps the reads
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    qint64 m_bytes = 0;
};

// Returns the mean over repeats, after one run that is not timed. For example, 20 runs totalling
// 100 ms give 5 ms.
double millisecondsPer(int repeats, const std::function<void()> &work)
{
    work(); // warm the caches once
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / repeats;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int events = args.size() > 1 ? args.at(1).toInt() : 20'000;
    const int series = args.size() > 2 ? args.at(2).toInt() : 500;
    const int repeats = args.size() > 3 ? args.at(3).toInt() : 20;

    QTemporaryDir dir;
    Db::Connection connection;
    connection.openProfile(dir.path());
    connection.setProfile(u"bench"_s, 1);
    connection.setDomainName(User);
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(connection, events, series);
    // The fill time is printed only and takes no part in any ratio.
    std::printf("diary of %d events (%d series) stored in %.0f ms\n", events, series, double(fillTimer.elapsed()));

    Diary::TDiarManager manager(connection, User);
    PlainRead plain(Db::Connection::profileDatabasePath(dir.path()));
    Diary::TListEvents &list = manager.MainList();
    struct Case
    {
        const char *name;
        Diary::ListInterval interval;
    };
    std::printf("%-8s %8s %10s %12s %8s\n", "load", "records", "list ms", "SELECT ms", "ratio");
    for (const Case &c : {Case{"month", Diary::ListInterval::Month}, Case{"year", Diary::ListInterval::Year}}) {
        list.SetEnableControls(false);
        list.SetListInterval(c.interval);
        list.SetListDate(QDate(2025, 6, 15));
        list.SetEnableControls(true);
        // Read after the setters, so the baseline reads the same range the list reloads.
        const Diary::ListRange range = list.range();
        const double ours = millisecondsPer(repeats, [&] { list.Reload(); });
        int rows = 0;
        const double base = millisecondsPer(repeats, [&] { rows = plain.read(range.from, range.to()); });
        std::printf("%-8s %8lld %10.2f %12.2f %8.2f   (%d rows)\n", c.name, qlonglong(list.events().size()), ours, base,
                    ours / base, rows);
    }
    Diary::TSearchEvents &search = manager.SearchList();
    // Starting at 0 with the largest int duration spans the whole time axis. The baseline reads
    // from 0 to the same end.
    search.SetListFrom(0);
    search.SetListDuration(2147483647);
    search.SetSearchText(u"BANKOU"_s);
    const double ours = millisecondsPer(repeats, [&] { search.Search(); });
    int rows = 0;
    const double base = millisecondsPer(repeats, [&] { rows = plain.read(0, search.range().to()); });
    std::printf("%-8s %8lld %10.2f %12.2f %8.2f   (%d rows)\n", "search", qlonglong(search.events().size()), ours, base,
                ours / base, rows);
    // The goal is only printed. The exit code is 0 whatever the ratios.
    std::printf("goal: every ratio at most 4\n");
    return 0;
}
