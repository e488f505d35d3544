/*
 * Stores events through DiaryRepository into a fresh single-profile database and reads them back
 * by pairing loadRange with expandEvent, which is the same path a list takes. The checks cover
 * three things: wall-clock times survive both daylight-saving nights, a daily series keeps its
 * hour and numbering across the spring change, and excluding occurrences touches only the diaries
 * in scope. Each test builds its own TestProfile, so tests share no state.
 */
#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"
#include "testsupport/TestProfile.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

// Events through the profile database and back into list records, under TZ=Europe/Prague.
class tst_DiaryStore : public QObject
{
    Q_OBJECT

private slots:
    void reloadsWallTimeUnchanged_data();
    void reloadsWallTimeUnchanged();
    void dailySeriesOverTheSpringChange();
    void deletesPartOfASeriesInScope_data();
    void deletesPartOfASeriesInScope();
};

namespace {

// Passes toDelphi the milliseconds of the day; at(y, m, d, 9) gives (9 * 60 + 0) * 60'000 =
// 32,400,000.
Orv::TDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Orv::toDelphi(QDate(year, month, day), (hour * 60 + minute) * 60'000);
}

// Duration is in days, so half an hour is 0.5 / 24.
Diary::TTimelineEvent activity(Orv::TDateTime start, double durationDays)
{
    Diary::TTimelineEvent event;
    event.Owner = u"NOVAK"_s;
    event.Start = start;
    event.Duration = durationDays;
    event.SetMemo({u"Porada"_s});
    return event;
}

// A one-hour repeated event (1.0 / 24 day). RSD holds start's truncated day number as text, and
// count goes into RCT; the tests below read seven occurrences back from a count of 7.
Diary::TTimelineEvent daily(Orv::TDateTime start, int count)
{
    Diary::TTimelineEvent event = activity(start, 1.0 / 24);
    event.Repeated = true;
    event.setSetting(u"RSD"_s, QString::number(Orv::delphiTrunc(start)));
    event.setSetting(u"RSQ"_s, 0);
    event.setSetting(u"REV"_s, 1);
    event.setSetting(u"RCT"_s, count);
    return event;
}

// Expands every copy loaded for recipient into its occurrences within the same window, with weeks
// starting on Monday, and appends them in the order loadRange returns the copies.
QList<Diary::TTimelineEvent> load(Db::DiaryRepository &diary, const QString &recipient, Orv::TDateTime from,
                                  Orv::TDateTime to)
{
    QList<Diary::TTimelineEvent> records;
    for (const Db::DiaryCopy &copy : diary.loadRange(recipient, from, to))
        records << Diary::expandEvent(copy, from, to, Qt::Monday);
    return records;
}

QList<int> occurrences(const QList<Diary::TTimelineEvent> &records)
{
    QList<int> numbers;
    for (const Diary::TTimelineEvent &record : records)
        numbers << record.Occurrence;
    return numbers;
}

} // namespace

void tst_DiaryStore::reloadsWallTimeUnchanged_data()
{
    QTest::addColumn<double>("start");
    // Kept as double, the column's type. 02:30 does not exist on the spring night and occurs twice
    // on the autumn one.
    QTest::newRow("30.3.2025 02:30, skipped") << at(2025, 3, 30, 2, 30);
    QTest::newRow("26.10.2025 02:30, doubled") << at(2025, 10, 26, 2, 30);
}

void tst_DiaryStore::reloadsWallTimeUnchanged()
{
    QFETCH(double, start);
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    const Diary::TTimelineEvent event = activity(start, 0.5 / 24);
    const Db::DiaryKey key = diary.add(Diary::storedRow(event), {u"NOVAK"_s});

    // The window runs from start's midnight to the end of that day, so only this event falls in
    // it.
    const QList<Diary::TTimelineEvent> records = load(diary, u"NOVAK"_s, Orv::delphiTrunc(start), Orv::endOfDay(start));
    QCOMPARE(records.size(), 1);
    const Diary::TTimelineEvent &record = records.first();
    // Comparing wall text first puts a shifted hour in readable form into the failure message
    // before the exact value is checked.
    QCOMPARE(Orv::wallTimeText(record.Start), Orv::wallTimeText(start));
    QCOMPARE(record.Start, start);
    QCOMPARE(record.ShowFrom, start); // the day's part is the whole event
    QCOMPARE(Orv::wallTimeText(record.ShowTo), Orv::wallTimeText(start + 0.5 / 24));
    QCOMPARE((Db::DiaryKey{record.Key1, record.Key2}), key);
    QCOMPARE(record.Recipient, u"NOVAK"_s);
    QCOMPARE(record.GetMemo(), event.GetMemo());
}

void tst_DiaryStore::dailySeriesOverTheSpringChange()
{
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    // The window opens eight days after the first occurrence, so its five days hold occurrences 9
    // through 13.
    diary.add(Diary::storedRow(daily(at(2025, 3, 20, 9), 60)), {u"NOVAK"_s});
    const QList<Diary::TTimelineEvent> records = load(diary, u"NOVAK"_s, at(2025, 3, 28),
                                                      Orv::endOfDay(at(2025, 4, 1)));
    QCOMPARE(occurrences(records), (QList<int>{9, 10, 11, 12, 13}));
    // Each occurrence, including those after the clocks go forward, stays 9 * 3,600,000 ms into
    // its day.
    for (const Diary::TTimelineEvent &record : records)
        QCOMPARE(Orv::delphiMSecsOfDay(record.Start), 9 * 3'600'000);
}

void tst_DiaryStore::deletesPartOfASeriesInScope_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QList<int>>("novak");
    QTest::addColumn<QList<int>>("svoboda");
    // Occurrence 5 is the one acted on. An empty scope reaches both recipients, while SVOBODA as
    // scope leaves NOVAK's copy whole.
    const QList<int> all = {1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("mode 2, all diaries") << 2 << QString() << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
    QTest::newRow("mode 3, all diaries") << 3 << QString() << QList<int>{6, 7} << QList<int>{6, 7};
    QTest::newRow("mode 2, one recipient") << 2 << u"SVOBODA"_s << all << QList<int>{1, 2, 3, 4};
    QTest::newRow("mode 3, one recipient") << 3 << u"SVOBODA"_s << all << QList<int>{6, 7};
    QTest::newRow("mode 0, one recipient") << 0 << u"SVOBODA"_s << all << QList<int>{1, 2, 3, 4, 6, 7};
}

void tst_DiaryStore::deletesPartOfASeriesInScope()
{
    QFETCH(int, mode);
    QFETCH(QString, scope);
    QFETCH(QList<int>, novak);
    QFETCH(QList<int>, svoboda);
    TestProfile profile(1);
    Db::DiaryRepository diary(profile.connection());
    const Db::DiaryKey key = diary.add(Diary::storedRow(daily(at(2025, 5, 1, 9), 7)), {u"NOVAK"_s, u"SVOBODA"_s});
    const int occurrence = 5;
    // Mode 0 takes {5, 5}, mode 2 takes 5 up to the largest int, and every other mode takes 1 to
    // 5. These leave 1–4 and 6–7, 1–4, and 6–7 respectively.
    const Db::OccurrenceRange taken = mode == 0   ? Db::OccurrenceRange{occurrence, occurrence}
                                      : mode == 2 ? Db::OccurrenceRange{occurrence, std::numeric_limits<int>::max()}
                                                  : Db::OccurrenceRange{1, occurrence};
    diary.exclude(key, scope, taken);
    // The window ends at the start of the next month, past the seventh daily occurrence.
    QCOMPARE(occurrences(load(diary, u"NOVAK"_s, at(2025, 5, 1), at(2025, 6, 1))), novak);
    QCOMPARE(occurrences(load(diary, u"SVOBODA"_s, at(2025, 5, 1), at(2025, 6, 1))), svoboda);
}

QTEST_GUILESS_MAIN(tst_DiaryStore)
#include "tst_DiaryStore.moc"
