/*
 * Checks the diary repository against a fresh test profile under TZ=Europe/Prague. Each test
 * builds its own profile and repository, adds rows through `add` with a recipient list, and reads
 * them back through `find`, `loadRange`, `recipients` or raw SQL. Times are Delphi day numbers
 * built by `at`. The grant tests write the `USERS` table directly through `addUser`, because the
 * repository only reads it.
 */
#include "contactdb/DiaryRepository.h"

#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"

#include "base/Errors.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

// The diary's storage under TZ=Europe/Prague: wall-clock times come back exactly, multi-row
// writes are all or nothing, and the copy scope ("" = every recipient) is kept.
class tst_DiaryRepository : public QObject
{
    Q_OBJECT

private slots:
    void storesWallTimeExactly_data();
    void storesWallTimeExactly();
    void addStoresNothingWhenAStepFails();
    void editsAndDeletesInScope();
    void loadsTheCopiesOfARange();
    void keepsOccurrenceState();
    void readsUserSettingsAndGrants();
    void grantingAgainKeepsOneEntryWithTheLastLevel();
};

namespace {

// Builds a Delphi date-time from the date plus milliseconds since midnight. For example, 9:30
// gives (9*60+30)*60'000 = 34'200'000 ms.
Orv::TDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Orv::toDelphi(QDate(year, month, day), (hour * 60 + minute) * 60'000);
}

// The duration is in days, so 1.0 / 24 is one hour. The range runs from the start to the end of
// this single occurrence.
Db::DiaryRow sampleEvent(Orv::TDateTime start, double durationDays)
{
    Db::DiaryRow row;
    row.owner = u"NOVAK"_s;
    row.start = start;
    row.duration = durationDays;
    row.rangeFrom = start;
    // Stored times are whole milliseconds.
    row.rangeTo = Orv::wallTimeFromText(Orv::wallTimeText(start + durationDays)).value();
    row.memo = {u"Porada"_s, u"Zasedačka č. 2"_s};
    row.eventSet = {u"SUC=1"_s, u"SUB_1=NOVAK"_s};
    return row;
}

void addUser(Db::Connection &db, int cu, const QString &name, const QString &diarGets = {},
             const QString &settings = {})
{
    db.execute(
        u"INSERT INTO \"USERS\" (\"CPCU\", \"CU\", \"DOMNAME\", \"DIAR_GETS\", \"SET_DIAR\") VALUES (1, ?, ?, ?, ?)"_s,
        {cu, name, diarGets, settings});
}

} // namespace

// Two rows sit on the Prague clock changes: 02:30 on 2025-03-30 does not exist locally, and 02:30
// on 2025-10-26 happens twice. The third row adds 59'999 ms to 23:59, giving 23:59:59.999 on a
// leap day.
void tst_DiaryRepository::storesWallTimeExactly_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("duration");
    QTest::newRow("hour skipped in spring") << at(2025, 3, 30, 2, 30) << 1.0 / 24;
    QTest::newRow("hour doubled in autumn") << at(2025, 10, 26, 2, 30) << 0.5 / 24;
    QTest::newRow("odd milliseconds") << at(2024, 2, 29, 23, 59) + 59'999.0 / 86'400'000 << 0.0;
}

void tst_DiaryRepository::storesWallTimeExactly()
{
    QFETCH(double, start);
    QFETCH(double, duration);
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    Db::DiaryRow row = sampleEvent(start, duration);
    // `delphiTrunc` drops the fraction, so `showTo` is midnight of the start day.
    row.showTo = Orv::delphiTrunc(start);
    row.modDate = start;
    row.eventSet << u"AMV=první\r\ndruhý"_s;
    const Db::DiaryKey key = diary.add(row, {u"NOVAK"_s});
    // In a fresh profile the first added diary entry gets key 1/1.
    QCOMPARE(key.key1, 1);
    QCOMPARE(key.key2, 1);

    // The owner is looked up in lower case, so the lookup must ignore case.
    const std::optional<Db::DiaryRow> stored = diary.find(key, u"novak"_s);
    QVERIFY(stored);
    // `add` fills in the key and the recipient, so the expected row takes them on before the whole
    // row is compared.
    row.key = key;
    row.recipient = u"NOVAK"_s;
    // A line break inside a value would make a line of its own: it is kept as blanks.
    row.eventSet.last() = u"AMV=první  druhý"_s;
    QCOMPARE(*stored, row);
    // The raw `START` column must hold the same wall-clock text, not a shifted value, or the
    // skipped and doubled hours would drift.
    QCOMPARE(profile.connection().scalar(u"SELECT \"START\" FROM \"DIAR\""_s).toString(), Orv::wallTimeText(start));
}

void tst_DiaryRepository::addStoresNothingWhenAStepFails()
{
    std::unique_ptr<TestProfile> profile;
    // The first lambda rebuilds the profile, so every faulted run starts from an empty database.
    QVERIFY(Orv::Test::failEveryStep(
        [&]() -> Db::Connection & {
            profile = std::make_unique<TestProfile>(1);
            return profile->connection();
        },
        [&] {
            Db::DiaryRepository(profile->connection())
                .add(sampleEvent(at(2025, 5, 1, 9), 1.0 / 24), {u"NOVAK"_s, u"SVOBODA"_s, u"DVORAK"_s});
        },
        [&](const Orv::Test::FaultRun &run) {
            // A run may end only by throwing or by finishing. A run that does neither means an
            // error was lost.
            QVERIFY2(run.threw || run.completed, "a failed step was swallowed");
            // A finished add writes one copy per recipient, so 3 rows. A failed add leaves none.
            QCOMPARE(profile->rowCount(u"DIAR"_s), run.completed ? 3 : 0);
            // The key counter rolls back with the rows, so a failure consumes no number.
            if (run.threw)
                QCOMPARE(profile->counter(u"LASTCDI"_s), 0);
        }));
}

void tst_DiaryRepository::editsAndDeletesInScope()
{
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    const QStringList recipients = {u"NOVAK"_s, u"SVOBODA"_s, u"DVORAK"_s};
    Db::DiaryRow row = sampleEvent(at(2025, 5, 1, 9), 1.0 / 24);
    row.key = diary.add(row, recipients);
    // The percent and exclusion rows attached to the second recipient's copy let the later remove
    // show that they go with it.
    diary.setDonePercent(row.key, u"SVOBODA"_s, 0, 50);
    diary.exclude(row.key, u"SVOBODA"_s, {5, 7});

    row.memo = {u"Jen Svoboda"_s};
    // An update scoped to one recipient changes that copy only and reports 1 row.
    QCOMPARE(diary.update(row, u"SVOBODA"_s), 1);
    QCOMPARE(diary.find(row.key, u"SVOBODA"_s)->memo, row.memo);
    // `sampleEvent(0, 0)` is used only for its original memo. The owner's copy must still have it.
    QCOMPARE(diary.find(row.key, u"NOVAK"_s)->memo, sampleEvent(0, 0).memo);
    row.memo = {u"Všichni"_s};
    // An empty recipient scope updates every copy: 3 rows.
    QCOMPARE(diary.update(row, QString()), 3);
    for (const QString &recipient : recipients)
        QCOMPARE(diary.find(row.key, recipient)->memo, row.memo);

    QCOMPARE(diary.remove(row.key, u"SVOBODA"_s), 1);
    // The remaining recipients keep their order of addition.
    QCOMPARE(diary.recipients(row.key), (QStringList{u"NOVAK"_s, u"DVORAK"_s}));
    QCOMPARE(profile.rowCount(u"DIARSTATE"_s), 0); // went with their copy
    QCOMPARE(profile.rowCount(u"DIAREXC"_s), 0);
    // The empty scope removes both remaining copies.
    QCOMPARE(diary.remove(row.key, QString()), 2);
    QCOMPARE(profile.rowCount(u"DIAR"_s), 0);
}

void tst_DiaryRepository::loadsTheCopiesOfARange()
{
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    // Three entries are added. The one-hour entry sits in the skipped spring hour. The daily
    // series runs from 03-28 09:00 to 04-01 10:00. The entry on 04-02 lies outside the queried
    // range.
    const Db::DiaryKey march = diary.add(sampleEvent(at(2025, 3, 30, 2, 30), 1.0 / 24), {u"NOVAK"_s});
    Db::DiaryRow series = sampleEvent(at(2025, 3, 28, 9), 1.0 / 24);
    series.repeated = true;
    series.rangeTo = at(2025, 4, 1, 10);
    const Db::DiaryKey daily = diary.add(series, {u"NOVAK"_s, u"SVOBODA"_s});
    diary.add(sampleEvent(at(2025, 4, 2, 9), 1.0 / 24), {u"NOVAK"_s});
    // Each recipient's copy has its own exclusions. Only the owner's {2, 2} must come back for the
    // owner.
    diary.exclude(daily, u"NOVAK"_s, {2, 2});
    diary.exclude(daily, u"SVOBODA"_s, {3, 5});

    // The series starts before the range but overlaps it, so it is loaded. The 04-02 entry is not.
    const QList<Db::DiaryCopy> copies = diary.loadRange(u"NOVAK"_s, at(2025, 3, 29), Orv::endOfDay(at(2025, 3, 31)));
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0).row.key, daily); // ordered by start
    QCOMPARE(copies.at(0).exclusions, (QList<Db::OccurrenceRange>{{2, 2}}));
    QCOMPARE(copies.at(1).row.key, march);
    QVERIFY(copies.at(1).exclusions.isEmpty());
    // Bounds are inclusive: a range ending where the series starts still holds it.
    QCOMPARE(diary.loadRange(u"SVOBODA"_s, at(2025, 3, 27), at(2025, 3, 28, 9)).size(), 1);
    // A range starting one minute after the series' last end finds nothing.
    QCOMPARE(diary.loadRange(u"SVOBODA"_s, at(2025, 4, 1, 10, 1), at(2025, 4, 30)).size(), 0);
}

void tst_DiaryRepository::keepsOccurrenceState()
{
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    const Db::DiaryKey key = diary.add(sampleEvent(at(2025, 10, 26, 2, 30), 0), {u"NOVAK"_s});
    // `countDelivery` returns the new count for that occurrence and also records the given time,
    // so the second call returns 2 and stores 02:31.
    QCOMPARE(diary.countDelivery(key, u"NOVAK"_s, 0, at(2025, 10, 26, 2, 30)), 1);
    QCOMPARE(diary.countDelivery(key, u"NOVAK"_s, 0, at(2025, 10, 26, 2, 31)), 2);
    diary.clearAlarm(key, u"NOVAK"_s, 0);
    diary.setDonePercent(key, u"NOVAK"_s, 3, 100);
    const QList<Db::DiaryCopy> copies = diary.loadRange(u"NOVAK"_s, at(2025, 10, 26), at(2025, 10, 27));
    QCOMPARE(copies.size(), 1);
    // States come back ordered by occurrence index. Occurrence 0 has no percent, the flag set by
    // `clearAlarm`, two deliveries and the 02:31 time. Occurrence 3 has only its 100 %.
    Db::OccurrenceState first{0, std::nullopt, true, 2, at(2025, 10, 26, 2, 31)};
    Db::OccurrenceState third{3, 100, false, 0, 0};
    QCOMPARE(copies.first().states, (QList<Db::OccurrenceState>{first, third}));
}

void tst_DiaryRepository::readsUserSettingsAndGrants()
{
    TestProfile profile(1);
    Db::Connection &db = profile.connection();
    // `DIAR_GETS` holds one "level,name" pair per line.
    addUser(db, 1, u"NOVAK"_s, u"2,SVOBODA\n9,DVORAK\n"_s);
    // Only recognised keys are read. The unparsable `WORKEND` leaves the default of 16:30.
    addUser(db, 2, u"SVOBODA"_s, {}, u"WORKWEEK=124\nWORKSTART=07:15\nWORKEND=nonsense\nOTHER=1"_s);
    Db::DiaryRepository diary(db);

    const Db::DiaryUserSettings defaults = diary.userSettings(u"NOVAK"_s);
    // A user with no settings gets defaults: Monday first, Monday to Friday, 8:00 (480 min) to
    // 16:30 (990 min).
    QCOMPARE(defaults.firstDayOfWeek(), Qt::Monday);
    // The mask drops bit 0 before comparing.
    QCOMPARE(defaults.workWeek & 0xFE, 0b1111100); // Monday to Friday
    QCOMPARE(defaults.workStartMinutes, 8 * 60);
    QCOMPARE(defaults.workEndMinutes, 16 * 60 + 30);
    const Db::DiaryUserSettings svoboda = diary.userSettings(u"SVOBODA"_s);
    QCOMPARE(svoboda.firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(svoboda.workStartMinutes, 7 * 60 + 15);
    QCOMPARE(svoboda.workEndMinutes, 16 * 60 + 30);

    // The name is matched ignoring case.
    QCOMPARE(diary.grantedLevel(u"NOVAK"_s, u"svoboda"_s), 2);
    // Level 9 lies outside 0..4 and reads as 0, not as -1.
    QCOMPARE(diary.grantedLevel(u"NOVAK"_s, u"DVORAK"_s), 0); // out of 0..4
    // -1 means no entry at all: the owner has no line for himself, and the second user has an
    // empty `DIAR_GETS`.
    QCOMPARE(diary.grantedLevel(u"NOVAK"_s, u"NOVAK"_s), -1);
    QCOMPARE(diary.grantedLevel(u"SVOBODA"_s, u"NOVAK"_s), -1);
    // The supervisor account is recognised without a `USERS` row.
    QVERIFY(diary.isSupervisor(u"SUPERVISOR"_s));
    QVERIFY(!diary.isSupervisor(u"NOVAK"_s));
}

void tst_DiaryRepository::grantingAgainKeepsOneEntryWithTheLastLevel()
{
    TestProfile profile(1);
    Db::Connection &db = profile.connection();
    addUser(db, 1, u"NOVAK"_s);
    addUser(db, 2, u"SVOBODA"_s, u"1,DVORAK"_s);
    Db::DiaryRepository diary(db);
    // The owner's `DIAR_GRANTS` and the grantee's `DIAR_GETS` both change.
    diary.grant(u"NOVAK"_s, u"SVOBODA"_s, 1);
    // Granting again under a different case of the same owner replaces the level instead of adding
    // a second entry.
    diary.grant(u"novak"_s, u"SVOBODA"_s, 3);
    QCOMPARE(db.scalar(u"SELECT \"DIAR_GRANTS\" FROM \"USERS\" WHERE \"DOMNAME\" = 'NOVAK'"_s).toString(),
             u"3,SVOBODA"_s);
    // The grantee's existing line stays first. The new pair is appended, with the owner's name
    // spelled as passed to `grant`.
    QCOMPARE(db.scalar(u"SELECT \"DIAR_GETS\" FROM \"USERS\" WHERE \"DOMNAME\" = 'SVOBODA'"_s).toString(),
             u"1,DVORAK\n3,novak"_s);
    QCOMPARE(diary.grantedLevel(u"SVOBODA"_s, u"NOVAK"_s), 3);
    // A grant to nobody stores nothing, also not the owner's half.
    QVERIFY_THROWS_EXCEPTION(EOrvDatabaseError, diary.grant(u"NOVAK"_s, u"KOVAR"_s, 2));
    QCOMPARE(db.scalar(u"SELECT \"DIAR_GRANTS\" FROM \"USERS\" WHERE \"DOMNAME\" = 'NOVAK'"_s).toString(),
             u"3,SVOBODA"_s);
}

QTEST_GUILESS_MAIN(tst_DiaryRepository)
#include "tst_DiaryRepository.moc"
