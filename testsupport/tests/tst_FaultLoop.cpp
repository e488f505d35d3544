#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include "base/Errors.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Orv::Test::FaultRun;
using Orv::Test::TestProfile;

namespace {

// Three statements of one step each, outside a transaction.
void insertThreeCountries(Db::Connection &db)
{
    for (int cs = 901; cs <= 903; ++cs)
        db.execute(u"INSERT INTO \"COUNTRY\" (\"CS\", \"STAT\") VALUES (?, 'X')"_s, {cs});
}

// A fresh profile for every run, as the work cannot run twice on one.
struct FreshProfile
{
    std::unique_ptr<TestProfile> profile;

    Db::Connection &operator()()
    {
        profile = std::make_unique<TestProfile>();
        return profile->connection();
    }
    Db::Connection &connection() { return profile->connection(); }
};

} // namespace

class tst_FaultLoop : public QObject
{
    Q_OBJECT

private slots:
    void failsEveryStepOnceThenStops();
    void showsAFailureTheWorkSwallowed();
    void failsWhenTheWorkNeverCompletes();
};

// The loop is what every fault test relies on: it must fail each step once, in order, and
// end with the first run that gets through.
void tst_FaultLoop::failsEveryStepOnceThenStops()
{
    FreshProfile fresh;
    QList<FaultRun> runs;
    QVERIFY(Orv::Test::failEveryStep([&]() -> Db::Connection & { return fresh(); },
                                     [&] { insertThreeCountries(fresh.connection()); },
                                     [&](const FaultRun &run) { runs << run; }));
    QCOMPARE(runs.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(runs.at(i).step, i + 1);
        QVERIFY(runs.at(i).threw);
        QVERIFY(!runs.at(i).completed);
    }
    QCOMPARE(runs.at(3).step, 4);
    QVERIFY(!runs.at(3).threw);
    QVERIFY(runs.at(3).completed);
    QVERIFY(!fresh.connection().faultPending()); // disarmed after the last run
}

void tst_FaultLoop::showsAFailureTheWorkSwallowed()
{
    FreshProfile fresh;
    QList<FaultRun> runs;
    QVERIFY(Orv::Test::failEveryStep([&]() -> Db::Connection & { return fresh(); },
                                     [&] {
                                         try {
                                             insertThreeCountries(fresh.connection());
                                         } catch (const EOrvDatabaseError &) {
                                         }
                                     },
                                     [&](const FaultRun &run) { runs << run; }));
    QCOMPARE(runs.size(), 4);
    QVERIFY(!runs.first().threw);
    QVERIFY(!runs.first().completed); // the check can tell it from a run that got through
}

void tst_FaultLoop::failsWhenTheWorkNeverCompletes()
{
    FreshProfile fresh;
    int checks = 0;
    QEXPECT_FAIL("", "three steps cannot all fail within two runs", Continue);
    const bool done = Orv::Test::failEveryStep([&]() -> Db::Connection & { return fresh(); },
                                               [&] { insertThreeCountries(fresh.connection()); },
                                               [&](const FaultRun &) { ++checks; }, 2);
    QVERIFY(!done);
    QCOMPARE(checks, 2);
}

QTEST_GUILESS_MAIN(tst_FaultLoop)
#include "tst_FaultLoop.moc"
