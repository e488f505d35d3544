/*
 * Each data slot lists inputs and expected text; its slot builds a TTimelineEvent, runs one rule
 * and compares the result. Times go in as day numbers built by at and come out as minute-precise
 * wall text from wall, so expectations on daylight-saving nights read as plain clock times. Series
 * events come from series, which sets the first day and then applies the row's KEY=value settings.
 * Expansion tests pass the event through toStored first, so only what the stored row carries
 * reaches the rule.
 */
#include "hostapi/HostTexts.h"
#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/TContactDragObject.h"
#include "hostapi/diary/EventAlarm.h"
#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TSeriesRule.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The diary's rules without storage: series, day parts, list ranges, rights, alarms and
// search, under TZ=Europe/Prague.
class tst_DiaryRules : public QObject
{
    Q_OBJECT

private slots:
    void seriesOccurrences_data();
    void seriesOccurrences();
    void splitsDays_data();
    void splitsDays();
    void newToDoComesWithEveryRange();
    void listRanges_data();
    void listRanges();
    void unboundedRangeDoesNotWalkDays();
    void rights_data();
    void rights();
    void deleteModes_data();
    void deleteModes();
    void alarmLead_data();
    void alarmLead();
    void alarmOverDaylightSaving_data();
    void alarmOverDaylightSaving();
    void search_data();
    void search();
    void settingValueKeepsToItsLine();
    void typeNamesTakeCzechPlurals_data();
    void typeNamesTakeCzechPlurals();
    void dragObjectCarriesItsKeys_data();
    void dragObjectCarriesItsKeys();
};

namespace {

Orv::TDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    // The time goes in as milliseconds after midnight, so 9:30 gives (9·60+30)·60000 = 34,200,000.
    return Orv::toDelphi(QDate(year, month, day), (hour * 60 + minute) * 60'000);
}

QString text(Orv::TDateTime value)
{
    // Used to compare alarm due times to the minute, so seconds and rounding below a minute do not
    // count.
    return Orv::formatDateTime(u"d.m.yyyy hh:nn"_s, Orv::fromDelphi(value));
}

// Wall text straight from the day number (fromDelphi would move a skipped hour).
QString wall(Orv::TDateTime value)
{
    // The first 16 characters hold the date and hh:mm, dropping the seconds; the 'T' becomes a
    // blank so results read like the expected strings.
    return Orv::wallTimeText(value).left(16).replace(u'T', u' ');
}

Diary::TTimelineEvent series(Orv::TDateTime start, double durationDays, const QStringList &settings)
{
    Diary::TTimelineEvent event;
    event.Key1 = 1;
    event.Key2 = 7;
    event.Owner = u"NOVAK"_s;
    event.Recipient = u"NOVAK"_s;
    event.Start = start;
    event.Duration = durationDays;
    event.Repeated = true;
    // RSD gets the whole day number of the start, the series' first day; a row's own RSD line
    // would replace it, since setSetting overwrites an existing key.
    event.setSetting(u"RSD"_s, QString::number(Orv::delphiTrunc(start)));
    for (const QString &line : settings)
        event.setSetting(line.section(u'=', 0, 0), line.section(u'=', 1));
    return event;
}

QStringList listed(const QList<Diary::SeriesOccurrence> &occurrences)
{
    QStringList result;
    for (const Diary::SeriesOccurrence &occurrence : occurrences)
        result << u"%1:%2"_s.arg(occurrence.number).arg(wall(occurrence.start));
    return result;
}

} // namespace

void tst_DiaryRules::seriesOccurrences_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QStringList>("expected");

    // The spring change falls inside this range, yet each day still starts at 09:00 wall time
    // rather than an hour off.
    QTest::newRow("daily 09:00 over the spring change")
        << at(2025, 3, 28, 9) << QStringList{u"RSQ=0"_s, u"REV=1"_s, u"RCT=30"_s} << int(Qt::Monday) << at(2025, 3, 28)
        << Orv::endOfDay(at(2025, 4, 1))
        << QStringList{u"1:2025-03-28 09:00"_s, u"2:2025-03-29 09:00"_s, u"3:2025-03-30 09:00"_s,
                       u"4:2025-03-31 09:00"_s, u"5:2025-04-01 09:00"_s};
    // Every 3rd day: the one found lies 42 days after the first day, and 42/3 = 14 steps gives
    // number 15, though it is the first occurrence in the range; the occurrences 3 days before and
    // after fall outside it.
    QTest::newRow("numbers count from the first day, not from the range")
        << at(2025, 1, 1, 9) << QStringList{u"RSQ=0"_s, u"REV=3"_s, u"RCT=100"_s} << int(Qt::Monday) << at(2025, 2, 10)
        << Orv::endOfDay(at(2025, 2, 13)) << QStringList{u"15:2025-02-12 09:00"_s};
    // With RVL=1 no count applies and RED alone ends the series; an occurrence on the RED day
    // itself is still listed.
    QTest::newRow("daily to an end date, inclusive")
        << at(2025, 4, 1, 8) << QStringList{u"RSQ=0"_s, u"RVL=1"_s, u"RED=45750"_s} << int(Qt::Monday) << at(2025, 3, 1)
        << at(2025, 5, 1) << QStringList{u"1:2025-04-01 08:00"_s, u"2:2025-04-02 08:00"_s, u"3:2025-04-03 08:00"_s};
    // REM=31 falls back to the last day of a shorter month, and the next long month goes back to
    // the 31st instead of staying on the 28th.
    QTest::newRow("monthly on the 31st, cut to the month's end")
        << at(2025, 1, 31, 10) << QStringList{u"RSQ=2"_s, u"REV=1"_s, u"REM=31"_s, u"RCT=4"_s} << int(Qt::Monday)
        << at(2025, 1, 1) << at(2025, 12, 31)
        << QStringList{u"1:2025-01-31 10:00"_s, u"2:2025-02-28 10:00"_s, u"3:2025-03-31 10:00"_s,
                       u"4:2025-04-30 10:00"_s};
    // The first day is the 15th and REM=10 comes earlier in the month, so the first occurrence is
    // on the 10th of the next month; REV=2 then steps two months at a time.
    QTest::newRow("monthly day before the first day starts next month")
        << at(2025, 1, 15, 10) << QStringList{u"RSQ=2"_s, u"REV=2"_s, u"REM=10"_s, u"RCT=3"_s} << int(Qt::Monday)
        << at(2025, 1, 1) << at(2025, 12, 31)
        << QStringList{u"1:2025-02-10 10:00"_s, u"2:2025-04-10 10:00"_s, u"3:2025-06-10 10:00"_s};
    // In a year without 29 February the occurrence moves to the 28th, and it returns to the 29th
    // in the next leap year.
    QTest::newRow("yearly from 29 February")
        << at(2024, 2, 29, 0) << QStringList{u"RSQ=3"_s, u"REV=1"_s, u"RCT=5"_s} << int(Qt::Monday) << at(2024, 1, 1)
        << at(2030, 1, 1)
        << QStringList{u"1:2024-02-29 00:00"_s, u"2:2025-02-28 00:00"_s, u"3:2026-02-28 00:00"_s,
                       u"4:2027-02-28 00:00"_s, u"5:2028-02-29 00:00"_s};
    // The first day is a Wednesday, so its week gives only Wednesday, because that week's Monday
    // lies before it; REV=2 skips the next week, the one after gives Monday and Wednesday, and
    // number 4 opens the week after another skipped one.
    QTest::newRow("every 2nd week, Mon+Wed, from a Wednesday")
        << at(2025, 3, 5, 7) << QStringList{u"RSQ=1"_s, u"REV=2"_s, u"RMO=1"_s, u"RWE=1"_s, u"RCT=4"_s}
        << int(Qt::Monday) << at(2025, 3, 1) << at(2025, 5, 1)
        << QStringList{u"1:2025-03-05 07:00"_s, u"2:2025-03-17 07:00"_s, u"3:2025-03-19 07:00"_s,
                       u"4:2025-03-31 07:00"_s};
    // The same Sunday-and-Monday settings from a Sunday first day are read with two week starts;
    // the first weekday decides which days share a week, and so which weeks REV=2 skips.
    const QStringList sundayMonday = {u"RSQ=1"_s, u"REV=2"_s, u"RSU=1"_s, u"RMO=1"_s, u"RCT=3"_s};
    // Weeks from Monday: the first day, a Sunday, ends its week, so the following week is skipped
    // and the week after gives its Monday, then its Sunday.
    QTest::newRow("weeks from Monday") << at(2025, 3, 9, 7) << sundayMonday << int(Qt::Monday) << at(2025, 3, 1)
                                       << at(2025, 5, 1)
                                       << QStringList{u"1:2025-03-09 07:00"_s, u"2:2025-03-17 07:00"_s,
                                                      u"3:2025-03-23 07:00"_s};
    // Weeks from Sunday: the first day opens a week that holds both that Sunday and the next day's
    // Monday; the following week is skipped, so number 3 is the Sunday two weeks on.
    QTest::newRow("weeks from Sunday") << at(2025, 3, 9, 7) << sundayMonday << int(Qt::Sunday) << at(2025, 3, 1)
                                       << at(2025, 5, 1)
                                       << QStringList{u"1:2025-03-09 07:00"_s, u"2:2025-03-10 07:00"_s,
                                                      u"3:2025-03-23 07:00"_s};
    // Settings an editor refuses still give a series that shows and can be deleted.
    QTest::newRow("count below 1 gives the first")
        << at(2025, 3, 5, 7) << QStringList{u"RSQ=0"_s, u"RCT=0"_s} << int(Qt::Monday) << at(2025, 3, 1)
        << at(2025, 5, 1) << QStringList{u"1:2025-03-05 07:00"_s};
    // An end before the first day would leave nothing to list; the rule still gives number 1, so
    // the event stays visible and can be deleted.
    QTest::newRow("end date before the first day gives the first")
        << at(2025, 3, 5, 7) << QStringList{u"RSQ=0"_s, u"RVL=1"_s, u"RED=45700"_s} << int(Qt::Monday) << at(2025, 3, 1)
        << at(2025, 5, 1) << QStringList{u"1:2025-03-05 07:00"_s};
    // REV=0 is read as 1, so the second occurrence falls on the next day.
    QTest::newRow("every 0th day counts as every day")
        << at(2025, 3, 5, 7) << QStringList{u"RSQ=0"_s, u"REV=0"_s, u"RCT=2"_s} << int(Qt::Monday) << at(2025, 3, 1)
        << at(2025, 5, 1) << QStringList{u"1:2025-03-05 07:00"_s, u"2:2025-03-06 07:00"_s};
    // With no RMO…RSU line, a weekly series repeats on the first day's weekday, here a Wednesday,
    // one week apart.
    QTest::newRow("week without a day repeats on the first day's")
        << at(2025, 3, 5, 7) << QStringList{u"RSQ=1"_s, u"RCT=2"_s} << int(Qt::Monday) << at(2025, 3, 1)
        << at(2025, 5, 1) << QStringList{u"1:2025-03-05 07:00"_s, u"2:2025-03-12 07:00"_s};
}

void tst_DiaryRules::seriesOccurrences()
{
    QFETCH(double, start);
    QFETCH(QStringList, settings);
    QFETCH(int, firstDay);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QStringList, expected);
    // Each event lasts one hour, 1/24 of a day, which the stored-bound check below adds to each
    // start.
    const Diary::TTimelineEvent event = series(start, 1.0 / 24, settings);
    const Diary::TSeriesRule rule(event);
    const QList<Diary::SeriesOccurrence> found = rule.occurrences(from, to, Qt::DayOfWeek(firstDay));
    QCOMPARE(listed(found), expected);
    // Asked alone, each occurrence keeps its number; the stored bounds hold the last one.
    for (const Diary::SeriesOccurrence &occurrence : found) {
        // A range that is a single instant, an occurrence's own start, must return just that
        // occurrence with the same number, so numbers cannot depend on where a range begins.
        QCOMPARE(rule.occurrences(occurrence.start, occurrence.start, Qt::DayOfWeek(firstDay)),
                 QList<Diary::SeriesOccurrence>{occurrence});
        // rangeTo of the stored row must reach the end of every found occurrence; 1e-9 of a day
        // allows for floating-point rounding.
        QVERIFY(Diary::storedRow(event).rangeTo >= occurrence.start + event.Duration - 1e-9);
    }
}

void tst_DiaryRules::splitsDays_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QStringList>("parts");
    const QString dayEnd = u"23:59"_s;
    // An activity inside one day gives one part spanning exactly its start and end.
    QTest::newRow("activity within its day")
        << 0 << at(2025, 3, 10, 9) << at(2025, 3, 10, 10) << at(2025, 3, 10) << Orv::endOfDay(at(2025, 3, 10))
        << QStringList{u"2025-03-10 09:00–2025-03-10 10:00"_s};
    // The first part runs from the start to 23:59, a middle day is whole, and the last part ends
    // at the event's end.
    QTest::newRow("multi-day: first, middle, last")
        << 4 << at(2025, 3, 10, 14) << at(2025, 3, 12, 10) << at(2025, 3, 1) << at(2025, 4, 1)
        << QStringList{u"2025-03-10 14:00–2025-03-10 23:59"_s, u"2025-03-11 00:00–2025-03-11 23:59"_s,
                       u"2025-03-12 00:00–2025-03-12 10:00"_s};
    // The event ends exactly at midnight two days on; that midnight would make an empty third
    // part, so only two days are listed.
    QTest::newRow("no part ends at 00:00")
        << 1 << at(2025, 3, 10) << at(2025, 3, 12) << at(2025, 3, 1) << at(2025, 4, 1)
        << QStringList{u"2025-03-10 00:00–2025-03-10 23:59"_s, u"2025-03-11 00:00–2025-03-11 23:59"_s};
    // The plan covers a whole month but the range is one day, so only that day's part comes back.
    QTest::newRow("only the days in range")
        << 3 << at(2025, 3, 1) << Orv::endOfDay(at(2025, 3, 31)) << at(2025, 3, 11) << Orv::endOfDay(at(2025, 3, 11))
        << QStringList{u"2025-03-11 00:00–2025-03-11 23:59"_s};
    // The event starts the evening before the spring change and ends at 02:30, a wall time the
    // clock skips that night; the day's part still ends at 02:30, because wall reads the day
    // number directly.
    QTest::newRow("over the spring change")
        << 4 << at(2025, 3, 29, 22) << at(2025, 3, 30, 2, 30) << at(2025, 3, 30) << Orv::endOfDay(at(2025, 3, 30))
        << QStringList{u"2025-03-30 00:00–2025-03-30 02:30"_s};
}

void tst_DiaryRules::splitsDays()
{
    QFETCH(int, type);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QStringList, parts);
    Diary::TTimelineEvent event;
    event.EventType = quint8(type);
    event.Start = start;
    event.Duration = end - start;
    // toStored keeps ShowFrom only for the new to-do, so this 1 is dropped for types 0 to 4 and
    // each part's bounds come from the expansion alone.
    event.ShowFrom = 1; // never taken from the caller
    QStringList found;
    // The stored row goes in with both further members empty; every part must keep the event's
    // Start and leave Occurrence at 0, since the event is not repeated.
    for (const Diary::TTimelineEvent &record : Diary::expandEvent({event.toStored(), {}, {}}, from, to, Qt::Monday)) {
        QCOMPARE(record.Start, start);
        QCOMPARE(record.Occurrence, 0);
        found << wall(record.ShowFrom) + u'–' + wall(record.ShowTo);
    }
    QCOMPARE(found, parts);
}

void tst_DiaryRules::newToDoComesWithEveryRange()
{
    Diary::TTimelineEvent todo;
    todo.EventType = quint8(Diary::EventType::NewToDo);
    todo.ShowTo = at(2020, 5, 1);
    const Db::DiaryRow row = Diary::storedRow(todo);
    // The to-do is due long before the listed range, yet its stored bounds run from 1900 to past
    // 9999, so every range query finds it.
    QVERIFY(row.rangeFrom <= at(1900, 1, 1) && row.rangeTo >= at(9999, 12, 31));
    const QList<Diary::TTimelineEvent> records = Diary::expandEvent({row, {}, {}}, at(2025, 3, 1), at(2025, 3, 2),
                                                                    Qt::Monday);
    QCOMPARE(records.size(), 1);
    // ShowFrom was never set and stays 0; ShowTo comes back unchanged from the stored row.
    QCOMPARE(records.first().ShowFrom, 0.0);
    QCOMPARE(records.first().ShowTo, at(2020, 5, 1));
}

void tst_DiaryRules::listRanges_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("duration");
    // Every row lists around this Wednesday and gives the range's expected first day and the
    // number of days after it.
    const QDate wednesday(2025, 3, 12);
    // Weeks from Monday start two days before the Wednesday and span six more days; weeks from
    // Sunday start three days before it.
    QTest::newRow("week, Monday first") << 1 << int(Qt::Monday) << QDate(2025, 3, 10) << 6;
    QTest::newRow("week, Sunday first") << 1 << int(Qt::Sunday) << QDate(2025, 3, 9) << 6;
    QTest::newRow("day") << 0 << int(Qt::Monday) << wednesday << 0;
    // A 31-day month is its first day plus 30, a 365-day year its first day plus 364, and the user
    // interval of 2 days gives 1.
    QTest::newRow("month of 31 days") << 2 << int(Qt::Monday) << QDate(2025, 3, 1) << 30;
    QTest::newRow("year") << 3 << int(Qt::Monday) << QDate(2025, 1, 1) << 364;
    QTest::newRow("user, 2 days") << 4 << int(Qt::Monday) << wednesday << 1;
}

void tst_DiaryRules::listRanges()
{
    QFETCH(int, interval);
    QFETCH(int, firstDay);
    QFETCH(QDate, from);
    QFETCH(int, duration);
    const Diary::ListRange range = Diary::listRange(Diary::ListInterval(interval), QDate(2025, 3, 12),
                                                    Qt::DayOfWeek(firstDay));
    QCOMPARE(range, (Diary::ListRange{Orv::toDelphi(from), duration}));
    // to() is the end of the day at from + duration, so a duration of 6 covers seven whole days.
    QCOMPARE(range.to(), Orv::endOfDay(Orv::toDelphi(from.addDays(duration))));
}

// The search lists from day 0 for 2147483647 days: past the last date there is, so the
// range has no end, and expanding an event still costs only its own days.
void tst_DiaryRules::unboundedRangeDoesNotWalkDays()
{
    const Diary::ListRange everything{0, 2147483647};
    QCOMPARE(everything.to(), Orv::endOfDay(Orv::toDelphi(QDate(9999, 12, 31))));
    Diary::TTimelineEvent plan;
    plan.EventType = quint8(Diary::EventType::Plan);
    plan.Start = at(2025, 7, 1);
    // endOfDay(13) is the end of the 14th day counted from 0, so the plan gives 14 day parts.
    plan.Duration = Orv::endOfDay(13);
    Diary::TTimelineEvent daily = series(at(2025, 1, 1, 9), 1.0 / 24, {u"RSQ=0"_s, u"RCT=1000"_s});
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(Diary::expandEvent({plan.toStored(), {}, {}}, everything.from, everything.to(), Qt::Monday).size(), 14);
    QCOMPARE(Diary::expandEvent({daily.toStored(), {}, {}}, everything.from, everything.to(), Qt::Monday).size(), 1000);
    // The one-second limit catches an expansion that walks the whole unbounded range instead of
    // the event's own days.
    QVERIFY(timer.elapsed() < 1000);
}

void tst_DiaryRules::rights_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<int>("granted");
    QTest::addColumn<int>("rights");
    // The viewer's own diary, in any letter case, and a supervisor both get -1; other viewers get
    // the granted level, and no grant (-1) gives 0.
    QTest::newRow("own diary, any case") << u"novak"_s << false << -1 << -1;
    QTest::newRow("supervisor") << u"SUPERVISOR"_s << true << -1 << -1;
    QTest::newRow("granted read") << u"SVOBODA"_s << false << 1 << 1;
    QTest::newRow("granted free time only") << u"SVOBODA"_s << false << 0 << 0;
    QTest::newRow("no grant") << u"SVOBODA"_s << false << -1 << 0;
}

void tst_DiaryRules::rights()
{
    QFETCH(QString, viewer);
    QFETCH(bool, supervisor);
    QFETCH(int, granted);
    QFETCH(int, rights);
    // listRights takes the viewer, the diary's owner, the supervisor flag and the granted level.
    QCOMPARE(Diary::listRights(viewer, u"NOVAK"_s, supervisor, granted), rights);

    Diary::TTimelineEvent event;
    event.Owner = u"NOVAK"_s;
    event.SetMemo({u"Porada"_s});
    for (const bool isPrivate : {false, true}) {
        event.Private = isPrivate;
        // No rights hide every event, the viewer's own included; otherwise only another
        // user's private ones.
        const bool hidden = rights == 0 || (isPrivate && viewer.compare(u"NOVAK"_s, Qt::CaseInsensitive) != 0);
        QCOMPARE(Diary::isHidden(event, rights, u"NOVAK"_s, viewer), hidden);
        // With rights 0 even the viewer's own event, where owner and viewer are the same, is
        // hidden.
        QCOMPARE(Diary::isHidden(event, 0, viewer, viewer), true);
    }
}

void tst_DiaryRules::deleteModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("removed");
    // Seven occurrences, deleting at number 5: mode 0 takes only 5, mode 1 takes all, mode 2 takes
    // 5 and later, mode 3 takes 5 and earlier.
    QTest::newRow("this copy") << 0 << QList<int>{5};
    QTest::newRow("all copies") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("this and later") << 2 << QList<int>{5, 6, 7};
    QTest::newRow("this and earlier") << 3 << QList<int>{1, 2, 3, 4, 5};
}

void tst_DiaryRules::deleteModes()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, removed);
    Diary::TTimelineEvent event;
    event.Key1 = 1;
    event.Key2 = 7;
    event.Owner = u"NOVAK"_s;
    QList<int> found;
    for (int occurrence = 1; occurrence <= 7; ++occurrence) {
        event.Occurrence = occurrence;
        // The owner is matched ignoring case, so "novak" matches the event's "NOVAK".
        if (Diary::matchesDelete(event, 1, 7, 5, u"novak"_s, mode))
            found << occurrence;
        // A different Key2 or a different owner never matches, whatever the mode.
        QVERIFY(!Diary::matchesDelete(event, 1, 8, 5, u"NOVAK"_s, mode));
        QVERIFY(!Diary::matchesDelete(event, 1, 7, 5, u"SVOBODA"_s, mode));
    }
    QCOMPARE(found, removed);
}

void tst_DiaryRules::alarmLead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<double>("due");
    const double start = at(2025, 5, 20, 10);
    // ABT is the count and ABV the unit, but the same ABV means a different unit per type: 0 is a
    // minute for an activity and a day for a to-do.
    QTest::newRow("activity, 1 minute") << 0 << QStringList{u"ABT=1"_s, u"ABV=0"_s} << start - 1.0 / 1440;
    QTest::newRow("to-do, 1 day") << 1 << QStringList{u"ABT=1"_s, u"ABV=0"_s} << start - 1;
    QTest::newRow("multi-day, 2 hours") << 4 << QStringList{u"ABT=2"_s, u"ABV=1"_s} << start - 2.0 / 24;
    // A one-month lead lands at 10:00 on the same day of the previous month.
    QTest::newRow("plan, 1 month") << 3 << QStringList{u"ABT=1"_s, u"ABV=1"_s} << at(2025, 4, 20, 10);
    // ABV=7 lies past the anniversary's units; the expected due time is still three months before
    // the start, matching ABT=3.
    QTest::newRow("anniversary, unit past the list") << 2 << QStringList{u"ABT=3"_s, u"ABV=7"_s} << at(2025, 2, 20, 10);
}

void tst_DiaryRules::alarmLead()
{
    QFETCH(int, type);
    QFETCH(QStringList, settings);
    QFETCH(double, due);
    Diary::TTimelineEvent event;
    event.EventType = quint8(type);
    event.Start = at(2025, 5, 20, 10);
    event.Duration = 1.0 / 24;
    event.Alarm = true;
    for (const QString &line : settings)
        event.setSetting(line.section(u'=', 0, 0), line.section(u'=', 1));
    // due() is dereferenced, so every row must yield a due time; the comparison is by text, to the
    // minute.
    QCOMPARE(text(*Diary::EventAlarm(event).due()), text(due));
}

void tst_DiaryRules::alarmOverDaylightSaving_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<QList<double>>("rings");
    // Wall clock of the ticks: in spring 02:00–03:00 never shows, in autumn it shows twice.
    QTest::newRow("skipped 02:30") << at(2025, 3, 30, 2, 30)
                                   << QList<double>{at(2025, 3, 30, 1, 59), at(2025, 3, 30, 3, 0)}
                                   << QList<double>{at(2025, 3, 30, 3, 0)};
    // The ticks replay the doubled hour, 02:29 through 02:59, then back to 02:00 and on through
    // 02:30 again; only the first 02:30 rings.
    QTest::newRow("doubled 02:30") << at(2025, 10, 26, 2, 30)
                                   << QList<double>{at(2025, 10, 26, 2, 29), at(2025, 10, 26, 2, 30),
                                                    at(2025, 10, 26, 2, 59), at(2025, 10, 26, 2, 0),
                                                    at(2025, 10, 26, 2, 30), at(2025, 10, 26, 2, 31)}
                                   << QList<double>{at(2025, 10, 26, 2, 30)};
}

void tst_DiaryRules::alarmOverDaylightSaving()
{
    QFETCH(double, start);
    QFETCH(QList<double>, ticks);
    QFETCH(QList<double>, rings);
    Diary::TTimelineEvent event;
    event.Start = start;
    event.Duration = 1.0 / 24;
    event.Alarm = true;
    // ABT=0 gives no lead, so the alarm is due at the start itself.
    event.setSetting(u"ABT"_s, 0);
    const Diary::EventAlarm alarm(event);
    Db::OccurrenceState state;
    QList<double> rang;
    for (const double now : ticks) {
        if (alarm.isDue(state, now)) {
            rang << now;
            // Records each delivery as a caller would, so the second pass through 02:30 checks
            // that a recorded delivery stops another ring.
            ++state.deliveries;
            state.lastDelivery = now;
        }
    }
    QCOMPARE(rang, rings);
}

void tst_DiaryRules::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("found");
    // Matching ignores case, Czech letters included, and looks at each memo line alone, so a
    // phrase spanning the end of one line and the start of the next is not found.
    QTest::newRow("other case") << u"PORADA"_s << false << true;
    QTest::newRow("Czech letters, other case") << u"ŘEDITEL"_s << false << true;
    QTest::newRow("second line") << u"zasedačka"_s << false << true;
    QTest::newRow("across lines") << u"ředitelem Zasedačka"_s << false << false;
    // A hidden event never matches, while an empty search text matches.
    QTest::newRow("hidden text") << u"porada"_s << true << false;
    QTest::newRow("empty text") << QString() << false << true;
}

void tst_DiaryRules::search()
{
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QFETCH(bool, found);
    Diary::TTimelineEvent event;
    event.SetMemo({u"Porada s ředitelem"_s, u"Zasedačka"_s});
    QCOMPARE(Diary::matchesSearch(event, text, hidden), found);
}

void tst_DiaryRules::settingValueKeepsToItsLine()
{
    Diary::TTimelineEvent event;
    event.setSetting(u"SUC"_s, 2);
    // The value carries a line break and text shaped like another setting; both breaks become
    // blanks, so everything stays inside the AMV line.
    event.setSetting(u"AMV"_s, u"první\r\nSUB_9=VETRELEC"_s);
    // The lower-case key finds the existing SUC line and rewrites only its value.
    event.setSetting(u"suc"_s, 3);
    QCOMPARE(event.GetEventSet(), (QStringList{u"SUC=3"_s, u"AMV=první  SUB_9=VETRELEC"_s}));
    QVERIFY(!event.hasSetting(u"SUB_9"_s));
    QCOMPARE(event.intSetting(u"SUC"_s), 3);
}

void tst_DiaryRules::typeNamesTakeCzechPlurals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("name");
    // A count of 1 takes the singular and 3 the second form, while 0, 5 and 22 take the third
    // form.
    QTest::newRow("one to-do") << 1 << qint64(1) << u"úkol"_s;
    QTest::newRow("three to-dos") << 1 << qint64(3) << u"úkoly"_s;
    QTest::newRow("five to-dos") << 1 << qint64(5) << u"úkolů"_s;
    QTest::newRow("no activities") << 0 << qint64(0) << u"aktivit"_s;
    QTest::newRow("twenty-two plans") << 3 << qint64(22) << u"plánů"_s;
    QTest::newRow("two timeless tasks") << 5 << qint64(2) << u"bezčasové úkoly"_s;
    // Type 6 lies outside the known types, so the name is empty.
    QTest::newRow("unknown type") << 6 << qint64(1) << QString();
}

void tst_DiaryRules::typeNamesTakeCzechPlurals()
{
    QFETCH(int, type);
    QFETCH(qint64, count);
    QFETCH(QString, name);
    QCOMPARE(Host::diarTypeName(type, count), name);
}

void tst_DiaryRules::dragObjectCarriesItsKeys_data()
{
    QTest::addColumn<QByteArray>("mimeText"); // empty: the drag object itself
    QTest::addColumn<QString>("expected");    // "kind k1 k2 k3 date", empty when refused
    // Builds a drag object from a series event with Key3 set to 9; it reads back as kind 3 with
    // Key1, Key2 and Key3 and a filled date.
    QTest::newRow("event at the skipped 02:30") << QByteArray() << u"3 1 7 9 2503300230"_s;
    // Text from another window has five blank-separated parts: kind, three keys and date, where
    // "-" reads back as an empty date; kinds 1 and 70 are accepted and kind 9 is refused.
    QTest::newRow("firm from another window") << QByteArray("1 7 12 0 -") << u"1 7 12 0 "_s;
    QTest::newRow("tree node") << QByteArray("70 7 3 0 -") << u"70 7 3 0 "_s;
    QTest::newRow("unknown kind") << QByteArray("9 7 3 0 -") << QString();
    // Only three parts, or a key that is not a number, make read return nothing.
    QTest::newRow("too few parts") << QByteArray("1 7 12") << QString();
    QTest::newRow("not a number") << QByteArray("1 x 12 0 -") << QString();
}

void tst_DiaryRules::dragObjectCarriesItsKeys()
{
    QFETCH(QByteArray, mimeText);
    QFETCH(QString, expected);
    std::unique_ptr<QMimeData> mime;
    if (mimeText.isEmpty()) {
        Diary::TTimelineEvent event = series(at(2025, 3, 30, 2, 30), 0.5 / 24, {});
        event.Key3 = 9;
        // The unique_ptr owns the drag object, and the cast reaches its event, which must keep the
        // Key2 that series set.
        mime.reset(Diary::TContactDragObject::forEvent(event));
        QCOMPARE(static_cast<Diary::TContactDragObject *>(mime.get())->Event()->Key2, 7);
    } else {
        mime = std::make_unique<QMimeData>();
        // Raw data under the drag type's MIME name stands in for a drop from another window.
        mime->setData(QString::fromLatin1(Diary::TContactDragObject::MimeType), mimeText);
    }
    // read takes any QMimeData and returns an empty optional when it refuses the data.
    const std::optional<Diary::TContactDragObject::Data> data = Diary::TContactDragObject::read(mime.get());
    const QString read = data ? u"%1 %2 %3 %4 %5"_s.arg(data->kind)
                                    .arg(data->keys[0])
                                    .arg(data->keys[1])
                                    .arg(data->keys[2])
                                    .arg(data->date)
                              : QString();
    QCOMPARE(read, expected);
}

QTEST_GUILESS_MAIN(tst_DiaryRules)
#include "tst_DiaryRules.moc"
