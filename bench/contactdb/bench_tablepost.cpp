// bench_tablepost: what appending firms through the table objects costs against plain
// inserts of the same rows, on profile files on disk, and whether that cost grows with the
// table. The table path does what a contact import does per firm: a range on the name
// index to look for a duplicate, then append, fill and post (key allocation, audit columns,
// read-back). The plain path is one prepared INSERT with the key given.
// Both run once with a transaction per firm and once with one transaction around all.
// Usage: bench_tablepost [firms=20000]

#include "contactdb/Connection.h"
#include "contactdb/Table.h"
#include "contactdb/TableFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int Batch = 1000;

const QStringList Words = {u"Čedok"_s,      u"Alfa"_s,  u"Řezbářství"_s, u"Chemie"_s, u"Stavby"_s,
                           u"Účetnictví"_s, u"Žatec"_s, u"Beta"_s,       u"Hrad"_s,   u"Šumava"_s};

// Distinct names in an order that spreads the inserts over the whole name index.
QString firmName(int i, int count)
{
    const int n = int((qint64(i) * 7919) % count);
    return Words.at(n % Words.size()) + u' ' + Words.at((n / Words.size()) % Words.size())
           + u" %1"_s.arg(n, 6, 10, QChar(u'0'));
}

QString town(int i)
{
    return Words.at((i / 3) % Words.size());
}

// Wall-clock time, and the process's processor time, which other programs on a busy
// machine disturb far less.
struct Times
{
    double wallMs = 0;
    double cpuMs = 0;
};

class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuNow();
    }
    Times elapsed() const { return {double(m_wall.nsecsElapsed()) / 1e6, cpuNow() - m_cpu}; }

private:
    static double cpuNow()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

struct Run
{
    Times total, firstBatch, lastBatch;
};

// Times `add(i)` for i in [0, count), per batch of 1,000; `oneTransaction` wraps them all.
Run measure(Db::Connection &db, int count, bool oneTransaction, const std::function<void(int)> &add)
{
    Run run;
    std::optional<Db::Transaction> transaction;
    if (oneTransaction)
        transaction.emplace(db);
    Stopwatch total, batch;
    for (int i = 0; i < count; ++i) {
        add(i);
        if ((i + 1) % Batch == 0 || i + 1 == count) {
            const Times times = batch.elapsed();
            if (i < Batch)
                run.firstBatch = times;
            run.lastBatch = times;
            batch.restart();
        }
    }
    if (transaction)
        transaction->commit();
    run.total = total.elapsed();
    return run;
}

std::unique_ptr<Db::Connection> profile(const QTemporaryDir &dir, const QString &name)
{
    auto db = std::make_unique<Db::Connection>();
    QDir(dir.path()).mkdir(name);
    db->openProfile(dir.filePath(name));
    db->setProfile(name, 1);
    db->setDomainName(u"BENCH"_s);
    return db;
}

Run throughTables(const QTemporaryDir &dir, const QString &name, int count, bool oneTransaction)
{
    auto db = profile(dir, name);
    Db::Table firms(*db, u"FIRM"_s), duplicates(*db, u"FIRM"_s);
    Db::ST_Open(firms);
    Db::ST_Open(duplicates);
    Db::ST_IndexName(duplicates, u"iFIRMA_MISTO"_s);
    int found = 0;
    const Run run = measure(*db, count, oneTransaction, [&](int i) {
        const QString firma = firmName(i, count);
        Db::ST_SetRange(duplicates, {firma}, {firma});
        for (Db::ST_First(duplicates); !Db::ST_Eof(duplicates); Db::ST_Next(duplicates))
            found += duplicates.value(u"MISTO"_s).toString() == town(i);
        Db::ST_Append(firms);
        Db::SetFieldString(firms, u"FIRMA"_s, firma, false);
        Db::SetFieldString(firms, u"PFORMA"_s, u"s.r.o."_s, false);
        Db::SetFieldString(firms, u"ULICE"_s, u"Husova %1"_s.arg(i % 200), false);
        Db::SetFieldString(firms, u"MISTO"_s, town(i), false);
        Db::SetFieldString(firms, u"PSC"_s, u"602 00"_s, false);
        Db::SetFieldInteger(firms, u"CS"_s, 1, false);
        if (!Db::ST_Post(firms))
            qFatal("post %d stored nothing", i);
    });
    if (found != 0 || Db::ST_RecordCount(firms) != count)
        qFatal("table path: %d duplicates, %d rows", found, Db::ST_RecordCount(firms));
    return run;
}

Run plainInserts(const QTemporaryDir &dir, const QString &name, int count, bool oneTransaction)
{
    auto db = profile(dir, name);
    const QString insert = u"INSERT INTO \"FIRM\" (\"CPCF\", \"CF\", \"FIRMA\", \"PFORMA\", \"ULICE\", \"MISTO\","
                           " \"PSC\", \"CS\") VALUES (1, ?, ?, 's.r.o.', ?, ?, '602 00', 1)"_s;
    return measure(*db, count, oneTransaction, [&](int i) {
        db->execute(insert, {i + 1, firmName(i, count), u"Husova %1"_s.arg(i % 200), town(i)});
    });
}

void report(const char *mode, int count, const Run &table, const Run &plain)
{
    std::printf("%s\n", mode);
    const auto line = [count](const char *path, const Run &run) {
        std::printf("  %-14s %7.0f ms (cpu %7.0f)  %7.0f firms/s  first 1,000 %6.1f ms (cpu %6.1f)"
                    "  last 1,000 %6.1f ms (cpu %6.1f)  last/first %.2f (cpu %.2f)\n",
                    path, run.total.wallMs, run.total.cpuMs, count / (run.total.wallMs / 1000.0), run.firstBatch.wallMs,
                    run.firstBatch.cpuMs, run.lastBatch.wallMs, run.lastBatch.cpuMs,
                    run.lastBatch.wallMs / run.firstBatch.wallMs, run.lastBatch.cpuMs / run.firstBatch.cpuMs);
    };
    line("table objects", table);
    line("plain inserts", plain);
    std::printf("  table rate / plain rate  %.0f %% (cpu %.0f %%)\n", 100.0 * plain.total.wallMs / table.total.wallMs,
                100.0 * plain.total.cpuMs / table.total.cpuMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (count < Batch) {
        std::fprintf(stderr, "usage: bench_tablepost [firms >= %d]\n", Batch);
        return 2;
    }
    QTemporaryDir dir;
    std::printf("%d firms, profile files in %s\n", count, qPrintable(dir.path()));
    const Run tablePerFirm = throughTables(dir, u"table-each"_s, count, false);
    const Run plainPerFirm = plainInserts(dir, u"plain-each"_s, count, false);
    report("one transaction per firm", count, tablePerFirm, plainPerFirm);
    const Run tableAll = throughTables(dir, u"table-all"_s, count, true);
    const Run plainAll = plainInserts(dir, u"plain-all"_s, count, true);
    report("one transaction around all firms", count, tableAll, plainAll);
    return 0;
}
