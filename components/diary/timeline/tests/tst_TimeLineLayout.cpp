/*
 * QtTest cases for the timeline's day layout, its press, drop and tree rules, and the year grid.
 * Most cases build events with the activity helper, whose start and shown range match. They lay
 * the events out through Day, a TimeLineLayout set to a list and a width. They then read rows,
 * columns and pixel bounds after RecalibrateTimeLine. Times are Delphi day values built by at(),
 * and most comparisons go through wallTimeText, so they read as local wall-clock text.
 */
#include "components/diary/timeline/TimeLineLayout.h"
#include "components/diary/timeline/TimeLineRules.h"
#include "components/diary/timeline/TimeLineYearGrid.h"

#include <QPoint>
#include <QTest>

using namespace Qt::StringLiterals;
using Diary::ListInterval;
using Diary::TimeLineLayout;

namespace {

// Monday 10 March 2025.
const QDate Monday(2025, 3, 10);

Orv::TDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    // Milliseconds since midnight are added to the day, e.g. 9:07 becomes (9 * 60 + 7) * 60 *
    // 1000.
    return Orv::toDelphi(day, ((hour * 60 + minute) * 60 + second) * 1000);
}

Diary::TTimelineEvent activity(Orv::TDateTime from, Orv::TDateTime to,
                               Diary::EventType type = Diary::EventType::Activity)
{
    // Start equals ShowFrom and Start + Duration equals ShowTo, so the event's shown part is its
    // whole length.
    Diary::TTimelineEvent event;
    event.EventType = quint8(type);
    event.Start = event.ShowFrom = from;
    event.Duration = to - from;
    event.ShowTo = to;
    return event;
}

// One day (or week) laid out over `width` pixels.
struct Day
{
    TimeLineLayout layout;
    // A duration of 0 means a single day and 6 a seven-day week; the number counts days after
    // `from`.
    explicit Day(int width = 700, ListInterval interval = ListInterval::Day, const QDate &from = Monday,
                 qint64 duration = 0)
    {
        layout.setList(interval, Orv::toDelphi(from), duration);
        layout.CreateGrid(width);
    }
    const Diary::TEventsTimeLineObject *add(Orv::TDateTime from, Orv::TDateTime to)
    {
        // Returns the layout's object, or null when the layout refuses the event type.
        return layout.AddTimeLineObject(activity(from, to));
    }
};

using Spans = QList<QPair<int, int>>; // start and end in minutes of the day

struct Placement
{
    // Expected placement: column count of the overlap group, the object's column, how many columns
    // it spans, and its left edge and width in pixels.
    int columns, column, span, left, width;
};

using Placements = QList<Placement>;

} // namespace

// Registering the types lets QFETCH carry them as data columns.
Q_DECLARE_METATYPE(Placement)
Q_DECLARE_METATYPE(Diary::TimeLineDetail)

class tst_TimeLineLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the table for the slot of the same name, which QtTest runs once per
    // row.
    void convertToRow_data();
    void convertToRow();
    void overlappingEventsShareTheDay_data();
    void overlappingEventsShareTheDay();
    void objectsWithoutASlotAreNotShown();
    void wallClockRowsOnTheDaylightSavingDay();
    void scrollButtonsFollowObjectsOutsideTheView();
    void dragSelection_data();
    void dragSelection();
    void moveTimeAndAxisTexts();
    void dayColumnsSplitTheWidth();
    void workingTimeColour_data();
    void workingTimeColour();
    void detailLevelByInterval_data();
    void detailLevelByInterval();
    void otherUsersColour_data();
    void otherUsersColour();
    void yearGridColumns_data();
    void yearGridColumns();
    void yearGridCounters();
    void yearGridSplitsItsSize();
    void pressGestures_data();
    void pressGestures();
    void drops_data();
    void drops();
    void treePeriodsHoldTheirDays_data();
    void treePeriodsHoldTheirDays();
    void folderDropRangeReachesTheLastDaysEnd();
};

void tst_TimeLineLayout::convertToRow_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<Orv::TDateTime>("time");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("row");
    // Fifteen-minute rows give 96 rows a day: a start falls in the row it begins, an end in the
    // last row it reaches.
    const int ti15 = int(Diary::TTimeLineInterval::ti15Min);
    // 9 × 4 = 36.
    QTest::newRow("start 9:00") << ti15 << at(Monday, 9, 0) << true << 36;
    // An end exactly on 10:00 covers only up to row 39; row 40 starts at 10:00.
    QTest::newRow("end 10:00") << ti15 << at(Monday, 10, 0) << false << 39;
    // Thirty seconds past 10:00 already reaches into row 40.
    QTest::newRow("end 10:00:30") << ti15 << at(Monday, 10, 0, 30) << false << 40;
    // An end at midnight cannot go below row 0.
    QTest::newRow("end 00:00") << ti15 << at(Monday, 0, 0) << false << 0;
    QTest::newRow("end of day") << ti15 << Orv::endOfDay(Orv::toDelphi(Monday)) << false << 95;
    // Ends within the last row stay at 95 rather than spilling into the next day.
    QTest::newRow("end 23:59:30 stays in the day") << ti15 << at(Monday, 23, 59, 30) << false << 95;
    // 10:00 as a sum of fractions lies a hair below 10:00; it must still read as 10:00.
    const Orv::TDateTime sum = Orv::toDelphi(Monday) + 9.0 / 24 + 45.0 / 1440 + 15.0 / 1440;
    QTest::newRow("start 10:00 a hair early") << ti15 << sum << true << 40;
    QTest::newRow("end 10:00 a hair early") << ti15 << sum << false << 39;
    // 9 × 12 = 108 rows before 9:00; 9:07 lies in the next one, 109.
    QTest::newRow("5 min, start 9:07") << int(Diary::TTimeLineInterval::ti5Min) << at(Monday, 9, 7) << true << 109;
    // 9 × 10 = 90 rows before 9:00; an end at 9:07 reaches into row 91.
    QTest::newRow("6 min, end 9:07") << int(Diary::TTimeLineInterval::ti6Min) << at(Monday, 9, 7) << false << 91;
    QTest::newRow("60 min, end of day") << int(Diary::TTimeLineInterval::ti60Min)
                                        << Orv::endOfDay(Orv::toDelphi(Monday)) << false << 23;
}

void tst_TimeLineLayout::convertToRow()
{
    QFETCH(int, interval);
    QFETCH(Orv::TDateTime, time);
    QFETCH(bool, start);
    QFETCH(int, row);
    // A layout without a list is enough: ConvertToRow depends only on the interval.
    TimeLineLayout layout;
    layout.SetTimeLineInterval(Diary::TTimeLineInterval(interval));
    QCOMPARE(layout.ConvertToRow(time, start), row);
}

void tst_TimeLineLayout::overlappingEventsShareTheDay_data()
{
    QTest::addColumn<Spans>("events");
    QTest::addColumn<Placements>("expected");
    // 9-10 and 9:30-11 overlap, so each takes half of the 700 pixels after the axis at x = 41.
    QTest::newRow("A 9-10, B 9:30-11") << Spans{{540, 600}, {570, 660}}
                                       << Placements{{2, 0, 1, 41, 350}, {2, 1, 1, 391, 350}};
    // The short ones end first in the slots they share with the long one and take the left
    // column; the long one keeps the right column throughout.
    QTest::newRow("two short beside a long one")
        << Spans{{540, 570}, {600, 660}, {540, 660}}
        << Placements{{2, 0, 1, 41, 350}, {2, 0, 1, 41, 350}, {2, 1, 1, 391, 350}};
    // A lone event takes the whole width.
    QTest::newRow("single event") << Spans{{600, 630}} << Placements{{1, 0, 1, 41, 700}};
    // B ends first, so it takes column 0 although A came first in the list.
    QTest::newRow("earlier end takes the left column")
        << Spans{{540, 720}, {540, 600}} << Placements{{2, 1, 1, 391, 350}, {2, 0, 1, 41, 350}};
    // Same end: the first found keeps the left column.
    QTest::newRow("ties keep list order")
        << Spans{{540, 600}, {540, 600}} << Placements{{2, 0, 1, 41, 350}, {2, 1, 1, 391, 350}};
    // B and C end together before A: the first found of the two takes the left column.
    QTest::newRow("equal ends keep the first found")
        << Spans{{540, 720}, {540, 600}, {540, 600}}
        << Placements{{3, 2, 1, 507, 233}, {3, 0, 1, 41, 233}, {3, 1, 1, 274, 233}};
    // At 9:30 the slot lists X, Z, Y: X must move to column 2 and then Y, swapped to the
    // front, to column 1, before Z takes W's free column 0.
    QTest::newRow("placed columns restored through two swaps")
        << Spans{{540, 660}, {570, 630}, {540, 600}, {540, 570}}
        << Placements{{3, 2, 1, 507, 233}, {3, 0, 1, 41, 233}, {3, 1, 1, 274, 233}, {3, 0, 1, 41, 233}};
    // C (11-12) overlaps only A (9-12), not B (9-10), and reuses B's free column; the
    // three-column day leaves A with 1 column and B, C each one column to the right.
    QTest::newRow("three columns, a free column reused")
        << Spans{{540, 720}, {540, 600}, {540, 630}, {660, 720}}
        << Placements{{3, 2, 1, 507, 233}, {3, 0, 1, 41, 233}, {3, 1, 1, 274, 233}, {3, 0, 2, 41, 466}};
}

void tst_TimeLineLayout::overlappingEventsShareTheDay()
{
    QFETCH(Spans, events);
    QFETCH(Placements, expected);
    Day day;
    QList<const Diary::TEventsTimeLineObject *> objects;
    for (const auto &[from, to] : events)
        objects << day.add(Orv::toDelphi(Monday) + from / 1440.0, Orv::toDelphi(Monday) + to / 1440.0);
    // Columns and bounds are only computed here; the pointers gathered above must still be valid
    // afterwards.
    day.layout.RecalibrateTimeLine();
    for (int i = 0; i < objects.size(); ++i) {
        const Diary::TEventsTimeLineObject &object = *objects.at(i);
        const Placement &want = expected.at(i);
        const QString where = u"object %1"_s.arg(i);
        QVERIFY2(object.Shown, qPrintable(where));
        QCOMPARE(QList<int>({object.Columns, object.Column, object.Span}),
                 QList<int>({want.columns, want.column, want.span}));
        QCOMPARE(object.Bounds.left(), want.left);
        QCOMPARE(object.Bounds.width(), want.width);
        // Rows are 16 pixels high, and tops are measured from row 0 when no visible rows are set.
        QCOMPARE(object.Bounds.top(), 16 * object.FirstRow);
        QCOMPARE(object.Bounds.height(), 16 * (object.LastRow + 1 - object.FirstRow));
    }
}

void tst_TimeLineLayout::objectsWithoutASlotAreNotShown()
{
    Day day;
    const Orv::TDateTime ten = at(Monday, 10, 0);
    // A zero-length event ends in row 39, before its first row 40, so it gets no slot.
    const auto *zeroLength = day.add(ten, ten); // ends before its first row
    const auto *nextDay = day.add(at(Monday.addDays(1), 9, 0), at(Monday.addDays(1), 10, 0)); // not a shown day
    const auto *shown = day.add(at(Monday, 9, 0), at(Monday, 11, 0));
    day.layout.RecalibrateTimeLine();
    for (const auto *object : {zeroLength, nextDay}) {
        // Columns -1 marks an object left out of the layout.
        QCOMPARE(object->Columns, -1);
        QVERIFY(!object->Shown);
        QVERIFY(object->Bounds.isNull());
    }
    // The hidden ones take no column from the real one.
    QCOMPARE(shown->Columns, 1);
    // 9:00-11:00 covers rows 36 to 43: 8 rows of 16 pixels at full width.
    QCOMPARE(shown->Bounds, QRect(41, 36 * 16, 700, 8 * 16));
    // Other types never become objects.
    QVERIFY(!day.layout.AddTimeLineObject(activity(ten, ten, Diary::EventType::ToDo)));
    QVERIFY(day.layout.AddTimeLineObject(activity(ten, ten + 1, Diary::EventType::MultiDay)));
}

void tst_TimeLineLayout::wallClockRowsOnTheDaylightSavingDay()
{
    const QDate switchDay(2025, 3, 30); // 02:00 does not exist in Prague
    Day day(700, ListInterval::Day, switchDay);
    const auto *object = day.add(at(switchDay, 1, 30), at(switchDay, 3, 30));
    day.layout.RecalibrateTimeLine();
    // Rows follow the wall clock: 1:30 is row 6 and an end at 3:30 covers up to row 13. That is 8
    // rows, even though less real time passes on this day.
    QCOMPARE(object->FirstRow, 6);
    QCOMPARE(object->LastRow, 13);
    QCOMPARE(object->Bounds, QRect(41, 6 * 16, 700, 8 * 16));
    // Slot bounds are day fractions on the same wall-clock scale: row 6 starts at 6 × 15 minutes,
    // and the end is the start of row 14.
    QCOMPARE(object->SlotStart, 6 * 15 / 1440.0);
    QCOMPARE(object->SlotEnd, 14 * 15 / 1440.0);
}

void tst_TimeLineLayout::scrollButtonsFollowObjectsOutsideTheView()
{
    Day day;
    // First visible row 32 and 20 rows, i.e. rows 32 to 51.
    day.layout.setVisibleRows(32, 20); // 8:00 to 13:00 visible
    const auto *early = day.add(at(Monday, 6, 0), at(Monday, 7, 0));
    day.layout.RecalibrateTimeLine();
    QVERIFY(day.layout.scrollUpShown());
    QVERIFY(!day.layout.scrollDownShown());
    // Bounds are relative to the first visible row, so an object at row 24 lies 8 rows above the
    // top.
    QCOMPARE(early->Bounds.top(), (24 - 32) * 16);
    // 13:00 starts row 52, the first row below the view.
    day.add(at(Monday, 13, 0), at(Monday, 14, 0));
    day.layout.RecalibrateTimeLine();
    QVERIFY(day.layout.scrollDownShown());
}

void tst_TimeLineLayout::dragSelection_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("creates");
    QTest::addColumn<Orv::TDateTime>("start");
    QTest::addColumn<Orv::TDateTime>("end");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("hint");
    // Arguments to GetTimeInterval and selectionEvent are column, first row, last row, column in
    // that order.
    const int day = int(ListInterval::Day), week = int(ListInterval::Week);
    // Row 38 ends at 9:45, so three rows give 45 minutes.
    QTest::newRow("rows 36-38") << day << QPoint(1, 36) << QPoint(1, 38) << true << at(Monday, 9, 0)
                                << at(Monday, 9, 45) << 0 << u" 9:00 - 9:45  (0:45)  "_s;
    // The two rows are ordered before use, so an upward drag gives the same range.
    QTest::newRow("dragged upwards") << day << QPoint(1, 38) << QPoint(1, 36) << true << at(Monday, 9, 0)
                                     << at(Monday, 9, 45) << 0 << u" 9:00 - 9:45  (0:45)  "_s;
    // A single cell still yields a range and text but creates no event.
    QTest::newRow("one cell") << day << QPoint(1, 36) << QPoint(1, 36) << false << at(Monday, 9, 0) << at(Monday, 9, 15)
                              << 0 << u" 9:00 - 9:15  (0:15)  "_s;
    // The text keeps midnight; the event ends a minute before it, in its own day.
    QTest::newRow("down to the last row") << day << QPoint(1, 90) << QPoint(1, 95) << true << at(Monday, 22, 30)
                                          << at(Monday, 23, 59) << 0 << u" 22:30 - 0:00  (1:30)  "_s;
    // Crossing day columns of a week makes an event of type 4 that runs from the first cell's
    // start to the last cell's end.
    QTest::newRow("two days") << week << QPoint(1, 36) << QPoint(2, 40) << true << at(Monday, 9, 0)
                              << at(Monday.addDays(1), 10, 15) << 4
                              << u" 10.3.2025 9:00 - 11.3.2025 10:15  (dní: 1, 1:15)  "_s;
    // Column 3 of the week is Wednesday; rows 4 and 5 are 1:00-1:30.
    QTest::newRow("same column of a week")
        << week << QPoint(3, 4) << QPoint(3, 5) << true << at(Monday.addDays(2), 1, 0) << at(Monday.addDays(2), 1, 30)
        << 0 << u" 1:00 - 1:30  (0:30)  "_s;
}

void tst_TimeLineLayout::dragSelection()
{
    QFETCH(int, interval);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, creates);
    QFETCH(Orv::TDateTime, start);
    QFETCH(Orv::TDateTime, end);
    QFETCH(int, type);
    QFETCH(QString, hint);
    // Week lists get duration 6 so they have seven day columns.
    Day day(700, ListInterval(interval), Monday, interval == int(ListInterval::Week) ? 6 : 0);
    const Diary::TimeLineRange range = day.layout.GetTimeInterval(from.x(), from.y(), to.y(), to.x());
    QCOMPARE(range.text, hint);
    // Comparing wall-clock text avoids tiny differences between day values that mean the same
    // time.
    QCOMPARE(Orv::wallTimeText(range.start), Orv::wallTimeText(start));
    QCOMPARE(Orv::wallTimeText(range.end), Orv::wallTimeText(end));
    const std::optional<Diary::TimeLineNewEvent> added = day.layout.selectionEvent(from.x(), from.y(), to.y(), to.x());
    QCOMPARE(added.has_value(), creates);
    if (!added)
        return;
    QCOMPARE(Orv::wallTimeText(added->start), Orv::wallTimeText(start));
    // The new event's end is its start plus its duration.
    QCOMPARE(Orv::wallTimeText(added->start + added->duration), Orv::wallTimeText(end));
    QCOMPARE(int(added->type), type);
}

void tst_TimeLineLayout::moveTimeAndAxisTexts()
{
    Day week(700, ListInterval::Week, Monday, 6);
    // With column 2 also as the third argument, the text shows only the time.
    const Diary::TimeLineMoveTime same = week.layout.GetMoveTime(2, 37, 2);
    QCOMPARE(same.text, u" 9:15"_s);
    QCOMPARE(Orv::wallTimeText(same.time), Orv::wallTimeText(at(Monday.addDays(1), 9, 15)));
    // Another column adds that column's date (Wednesday) to the text.
    QCOMPARE(week.layout.GetMoveTime(3, 37, 2).text, u" 12.3.2025 9:15"_s);
    // A row past the day's end is the day's last minute.
    QCOMPARE(Orv::wallTimeText(week.layout.GetMoveTime(1, 96, 1).time), Orv::wallTimeText(at(Monday, 23, 59)));
    // Column -1 lies outside the day columns and gives no text.
    QVERIFY(week.layout.GetMoveTime(-1, 4, 1).text.isEmpty());

    bool fullHour = false;
    // Full hours carry the hour and set fullHour; other rows show only the minutes.
    QCOMPARE(week.layout.GetAxisTime(36, &fullHour), u"09:00"_s);
    QVERIFY(fullHour);
    QCOMPARE(week.layout.GetAxisTime(37, &fullHour), u":15"_s);
    QVERIFY(!fullHour);
    // Twenty-minute rows give 3 rows an hour, so row 3 is 1:00 and row 4 is 1:20.
    week.layout.SetTimeLineInterval(Diary::TTimeLineInterval::ti20Min);
    QCOMPARE(week.layout.RowsPerDay(), 72);
    QCOMPARE(week.layout.GetAxisTime(4), u":20"_s);
    QCOMPARE(week.layout.GetAxisTime(3), u"01:00"_s);
}

void tst_TimeLineLayout::dayColumnsSplitTheWidth()
{
    Day week(703, ListInterval::Week, Monday, 6);
    // 703 pixels over 7 columns is 100 each with 3 left over, which go to the first three columns.
    QCOMPARE(week.layout.columnWidths(), QList<int>({101, 101, 101, 100, 100, 100, 100}));
    QCOMPARE(week.layout.cellLeft(1), 41);
    // Three columns of 101 lie before Thursday.
    QCOMPARE(week.layout.cellLeft(4), 41 + 303);
    // A month of 31 days has one column per day.
    Day month(620, ListInterval::Month, QDate(2025, 3, 1), 30);
    QCOMPARE(month.layout.columnWidths().size(), 31);
    // 620 / 31 = 20 pixels a day.
    QCOMPARE(month.layout.columnWidths().first(), 20);
    // Objects land in their own day column.
    const auto *tuesday = week.add(at(Monday.addDays(1), 9, 0), at(Monday.addDays(1), 10, 0));
    // Wednesday's midnight a hair early is still Wednesday's first row.
    const Orv::TDateTime midnight = Orv::toDelphi(Monday.addDays(2)) - 1e-10;
    const auto *wednesday = week.add(midnight, at(Monday.addDays(2), 0, 30));
    week.layout.RecalibrateTimeLine();
    // Tuesday starts at 41 + 101 and 9:00-10:00 covers rows 36 to 39.
    QCOMPARE(tuesday->Bounds, QRect(142, 36 * 16, 101, 4 * 16));
    // Day is the 0-based day column, so Wednesday is 2, at x = 41 + 202.
    QCOMPARE(wednesday->Day, 2);
    QCOMPARE(wednesday->Bounds, QRect(243, 0, 101, 2 * 16));
}

void tst_TimeLineLayout::workingTimeColour_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("endMinutes");
    QTest::addColumn<bool>("working");
    const int halfPastFour = 16 * 60 + 30;
    // Row 31 is 7:45, before the 8:00 start.
    QTest::newRow("Monday 7:45") << Monday << 31 << halfPastFour << false;
    QTest::newRow("Monday 8:00") << Monday << 32 << halfPastFour << true;
    QTest::newRow("Monday 16:15") << Monday << 65 << halfPastFour << true;
    // Row 66 is 16:30, the end itself, which is no longer working time.
    QTest::newRow("Monday 16:30") << Monday << 66 << halfPastFour << false;
    QTest::newRow("Friday 12:00") << Monday.addDays(4) << 48 << halfPastFour << true;
    QTest::newRow("Saturday 12:00") << Monday.addDays(5) << 48 << halfPastFour << false;
    // An end before the start leaves no working time at all.
    QTest::newRow("end before start") << Monday << 48 << 7 * 60 << false;
}

void tst_TimeLineLayout::workingTimeColour()
{
    QFETCH(QDate, day);
    QFETCH(int, row);
    QFETCH(int, endMinutes);
    QFETCH(bool, working);
    Day week(700, ListInterval::Week, Monday, 6);
    Db::DiaryUserSettings settings;
    // With this work-week word the cases take Monday to Friday as working and Saturday as not.
    settings.workWeek = 125;
    settings.workStartMinutes = 8 * 60;
    settings.workEndMinutes = endMinutes;
    week.layout.setWorkTime(settings);
    const TColor back = clWhite, work = 0x00CCFFFF;
    week.layout.setColors(back, work);
    // Day columns are 1-based from Monday.
    const int column = int(Monday.daysTo(day)) + 1;
    QCOMPARE(week.layout.GetCellColor(column, row), working ? work : back);
}

void tst_TimeLineLayout::detailLevelByInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<Diary::TimeLineDetail>("level");
    // Day and week lists always get Full and Medium; month lists get Bar.
    QTest::newRow("day") << int(ListInterval::Day) << qint64(0) << Diary::TimeLineDetail::Full;
    QTest::newRow("week") << int(ListInterval::Week) << qint64(6) << Diary::TimeLineDetail::Medium;
    QTest::newRow("month") << int(ListInterval::Month) << qint64(30) << Diary::TimeLineDetail::Bar;
    // User lists choose by their number of days: one day or twelve give Bar, three Full, five
    // Medium.
    QTest::newRow("user, 1 day") << int(ListInterval::User) << qint64(0) << Diary::TimeLineDetail::Bar;
    QTest::newRow("user, 3 days") << int(ListInterval::User) << qint64(2) << Diary::TimeLineDetail::Full;
    QTest::newRow("user, 5 days") << int(ListInterval::User) << qint64(4) << Diary::TimeLineDetail::Medium;
    QTest::newRow("user, 12 days") << int(ListInterval::User) << qint64(11) << Diary::TimeLineDetail::Bar;
}

void tst_TimeLineLayout::detailLevelByInterval()
{
    QFETCH(int, interval);
    QFETCH(qint64, duration);
    QFETCH(Diary::TimeLineDetail, level);
    TimeLineLayout layout;
    layout.setList(ListInterval(interval), Orv::toDelphi(Monday), duration);
    QCOMPARE(layout.detailLevel(), level);
}

void tst_TimeLineLayout::otherUsersColour_data()
{
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<TColor>("color");
    // Entries are comma-separated colour text, a bar and a user name.
    const QString both = u"000000FF|NOVAKOVA,0000FF00|NOVAK"_s;
    const TColor fallback = clSilver;
    // Names must match whole, so NOVAK does not take NOVAKOVA's colour, although NOVAKOVA comes
    // first.
    QTest::newRow("NOVAK is not NOVAKOVA") << both << u"NOVAK"_s << TColor(clLime);
    QTest::newRow("NOVAKOVA") << both << u"NOVAKOVA"_s << TColor(clRed);
    QTest::newRow("first entry") << u"00FF0000|KRAL,0000FF00|NOVAK"_s << u"KRAL"_s << TColor(clBlue);
    // A name that is only a prefix of entries matches none.
    QTest::newRow("no entry") << both << u"NOVA"_s << fallback;
    // An unreadable colour, a missing bar or empty text all give the fallback colour.
    QTest::newRow("unreadable colour") << u"0000XX00|NOVAK"_s << u"NOVAK"_s << fallback;
    QTest::newRow("no bar") << u"0000FF00NOVAK"_s << u"NOVAK"_s << fallback;
    QTest::newRow("empty text") << QString() << u"NOVAK"_s << fallback;
}

void tst_TimeLineLayout::otherUsersColour()
{
    QFETCH(QString, colors);
    QFETCH(QString, owner);
    QFETCH(TColor, color);
    QCOMPARE(Diary::userEventColor(colors, owner, clSilver), color);
}

void tst_TimeLineLayout::yearGridColumns_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("column");
    // 1 January 2024 is a Monday: column 1 with Monday first, column 2 with Sunday first.
    QTest::newRow("Monday first, 1.1.2024") << int(Qt::Monday) << QDate(2024, 1, 1) << 1;
    QTest::newRow("Monday first, 31.12.2024") << int(Qt::Monday) << QDate(2024, 12, 31) << 37;
    QTest::newRow("Sunday first, 1.1.2024") << int(Qt::Sunday) << QDate(2024, 1, 1) << 2;
    // February 2024 starts on a Thursday, column 5 with Sunday first, so the 29th is at 5 + 29 - 1
    // = 33.
    QTest::newRow("Sunday first, 29.2.2024") << int(Qt::Sunday) << QDate(2024, 2, 29) << 33;
}

void tst_TimeLineLayout::yearGridColumns()
{
    QFETCH(int, firstDay);
    QFETCH(QDate, date);
    QFETCH(int, column);
    Diary::TimeLineYearGrid grid;
    grid.FillYearGrid(2024, Qt::DayOfWeek(firstDay), 125);
    QCOMPARE(grid.cellOf(date), QPoint(column, date.month()));
    // The cell found by cellOf holds the same date and lies inside its month.
    const Diary::TEventsYearLineObject &cell = grid.cell(column, date.month());
    QVERIFY(!cell.OutsideMonth);
    QCOMPARE(cell.Date, date);
}

void tst_TimeLineLayout::yearGridCounters()
{
    Diary::TimeLineYearGrid grid;
    QList<QPoint> repaints;
    // Records every repaint request, with (-1, -1) standing for the whole grid.
    grid.setRepaint([&](int column, int row) { repaints << QPoint(column, row); });
    grid.FillYearGrid(2024, Qt::Monday, 125);
    // Kinds: outside before the 1st of February (Thursday), working Thursday, Saturday not.
    QCOMPARE(grid.cell(3, 2).Kind, int(Diary::TEventsYearLineObject::Outside));
    QCOMPARE(grid.cell(4, 2).Kind, int(Diary::TEventsYearLineObject::WorkingDay));
    QCOMPARE(grid.cell(6, 2).Kind, int(Diary::TEventsYearLineObject::OtherDay));

    const QDate day(2024, 2, 1);
    Diary::TTimelineEvent event = activity(at(day, 9, 0), at(day, 10, 0));
    event.Priority = 0;
    // Outside an update, each counted event repaints its own cell, here 1 February at column 4,
    // row 2.
    QVERIFY(grid.AddYearLineObject(event));
    QCOMPARE(repaints, QList<QPoint>({QPoint(4, 2)}));
    // Adds inside the bracket ask for no repaint, whether or not they are counted.
    grid.BeginUpdate();
    event.EventType = 1;
    event.Priority = 2;
    QVERIFY(grid.AddYearLineObject(event));
    event.EventType = 5; // new to-dos have no day
    QVERIFY(!grid.AddYearLineObject(event));
    event = activity(at(QDate(2025, 2, 1), 9, 0), at(QDate(2025, 2, 1), 10, 0));
    QVERIFY(!grid.AddYearLineObject(event)); // another year
    grid.EndUpdate();
    // Only the single whole-grid repaint was added by EndUpdate.
    QCOMPARE(repaints, QList<QPoint>({QPoint(4, 2), QPoint(-1, -1)}));
    const Diary::TEventsYearLineObject &cell = grid.cell(4, 2);
    // The two counted events are one activity (type 0) and one of type 1, with priorities 0 and 2.
    QCOMPARE(cell.TypeCount, (std::array<int, 5>{1, 1, 0, 0, 0}));
    QCOMPARE(cell.PriorityCount, (std::array<int, 4>{1, 0, 1, 0}));
    grid.ClearYearObjects();
    // The cell keeps its date; only the counters are zeroed.
    QCOMPARE(grid.cell(4, 2).total(), 0);
}

void tst_TimeLineLayout::yearGridSplitsItsSize()
{
    Diary::TimeLineYearGrid grid;
    // 800 by 395 pixels: 745 pixels for 37 day columns and 394 for the 13 rows.
    grid.ReplaceYearGrid(55 + 37 * 20 + 5, 13 * 30 + 1 + 4);
    const QList<int> widths = grid.columnWidths();
    QCOMPARE(widths.size(), 38);
    QCOMPARE(widths.first(), 55);
    // 745 / 37 is 20 with 5 left over, so the first five day columns are 21 pixels.
    QCOMPARE(widths.mid(1, 6), QList<int>({21, 21, 21, 21, 21, 20}));
    // 394 over 13 rows: 30 each, the first 394 mod 13 + 1 = 5 rows one pixel higher.
    QCOMPARE(grid.rowHeights(), QList<int>({31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30, 30, 30}));
}

void tst_TimeLineLayout::pressGestures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("othersPrivate");
    QTest::addColumn<bool>("realStart");   // Start = ShowFrom
    QTest::addColumn<bool>("realEnd");     // Start + Duration = ShowTo
    QTest::addColumn<QString>("gestures"); // body, top edge, bottom edge: M move, T/B resize, - none
    const int activity = int(Diary::EventType::Activity), multi = int(Diary::EventType::MultiDay);
    QTest::newRow("activity, full rights") << activity << 3 << false << true << true << u"MTB"_s;
    QTest::newRow("activity, unrestricted") << activity << -1 << false << true << true << u"MTB"_s;
    // Rights 2 and above, and -1, allow gestures; 0 and 1 do not.
    QTest::newRow("activity, add and edit") << activity << 2 << false << true << true << u"MTB"_s;
    QTest::newRow("rights 0: nothing moves") << activity << 0 << false << true << true << u"---"_s;
    QTest::newRow("read only") << activity << 1 << false << true << true << u"---"_s;
    QTest::newRow("another user's private event") << activity << 3 << true << true << true << u"---"_s;
    QTest::newRow("multi-day, first day") << multi << 3 << false << true << false << u"-T-"_s;
    QTest::newRow("multi-day, last day") << multi << 3 << false << false << true << u"--B"_s;
    QTest::newRow("multi-day, middle day") << multi << 3 << false << false << false << u"---"_s;
}

void tst_TimeLineLayout::pressGestures()
{
    QFETCH(int, type);
    QFETCH(int, rights);
    QFETCH(bool, othersPrivate);
    QFETCH(bool, realStart);
    QFETCH(bool, realEnd);
    QFETCH(QString, gestures);
    // One day's part 9:00-10:00 of an event that may begin before and end after it.
    Diary::TTimelineEvent event = activity(at(Monday, 9, 0), at(Monday, 10, 0), Diary::EventType(type));
    // Moving Start a day earlier makes ShowFrom not the event's real start, as on a later day of a
    // multi-day event.
    event.Start = realStart ? event.ShowFrom : at(Monday.addDays(-1), 9, 0);
    // Likewise, a real end a day later makes ShowTo not the real end.
    event.Duration = (realEnd ? event.ShowTo : at(Monday.addDays(1), 10, 0)) - event.Start;
    QString got;
    // Presses are tried on the body, near the top edge and near the bottom edge, in the order of
    // the gesture string.
    for (const auto &[top, bottom] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        switch (Diary::pressGesture(event, rights, othersPrivate, top, bottom)) {
        case Diary::TimeLineGesture::Move:
            got += u'M';
            break;
        case Diary::TimeLineGesture::ResizeTop:
            got += u'T';
            break;
        case Diary::TimeLineGesture::ResizeBottom:
            got += u'B';
            break;
        case Diary::TimeLineGesture::None:
            got += u'-';
            break;
        }
    }
    QCOMPARE(got, gestures);
}

void tst_TimeLineLayout::drops_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<int>("sharedBy");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("minutes"); // length of the moved copy
    QTest::addColumn<int>("newType");
    const int activity = int(Diary::EventType::Activity);
    // The event runs 8:00-9:30, 90 minutes, which activities and multi-day events keep.
    QTest::newRow("activity keeps its length") << activity << false << 1 << true << 90 << activity;
    QTest::newRow("multi-day keeps its length")
        << int(Diary::EventType::MultiDay) << false << 0 << true << 90 << int(Diary::EventType::MultiDay);
    // Other types take the default duration of 1/24 day, 60 minutes.
    QTest::newRow("to-do becomes an activity") << int(Diary::EventType::ToDo) << false << 0 << true << 60 << activity;
    QTest::newRow("new to-do becomes an activity")
        << int(Diary::EventType::NewToDo) << false << 0 << true << 60 << activity;
    QTest::newRow("repeated: refused") << activity << true << 0 << false << 0 << 0;
    // A share count of 2 refuses the drop; 1 does not.
    QTest::newRow("shared by two: refused") << activity << false << 2 << false << 0 << 0;
}

void tst_TimeLineLayout::drops()
{
    QFETCH(int, type);
    QFETCH(bool, repeated);
    QFETCH(int, sharedBy);
    QFETCH(bool, accepted);
    QFETCH(int, minutes);
    QFETCH(int, newType);
    Diary::TTimelineEvent event = activity(at(Monday, 8, 0), at(Monday, 9, 30), Diary::EventType(type));
    event.Repeated = repeated;
    if (sharedBy > 0)
        event.setSetting(u"SUC"_s, sharedBy);
    const Orv::TDateTime two = at(Monday.addDays(2), 14, 0);
    // Dropped on Wednesday 14:00, the copy starts exactly there.
    const std::optional<Diary::TTimelineEvent> copy = Diary::droppedCopy(event, two, 1 / 24.0);
    QCOMPARE(copy.has_value(), accepted);
    if (!copy)
        return;
    QCOMPARE(Orv::wallTimeText(copy->Start), Orv::wallTimeText(two));
    QCOMPARE(Orv::wallTimeText(copy->end()), Orv::wallTimeText(two + minutes / 1440.0));
    QCOMPARE(int(copy->EventType), newType);
    if (type != newType) {
        // A type that changed also gets its shown range set to the copy's own start and end.
        QCOMPARE(copy->ShowFrom, copy->Start);
        QCOMPARE(copy->ShowTo, copy->end());
    }
}

void tst_TimeLineLayout::treePeriodsHoldTheirDays_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastFrom");
    QTest::addColumn<QString>("lastTo");
    // A day list has one node for the whole day, ending at its last millisecond.
    QTest::newRow("day") << int(ListInterval::Day) << qint64(0) << 1 << u"2025-03-10T00:00:00.000"_s
                         << u"2025-03-10T23:59:59.999"_s;
    QTest::newRow("week") << int(ListInterval::Week) << qint64(6) << 7 << u"2025-03-16T00:00:00.000"_s
                          << u"2025-03-16T23:59:59.999"_s;
    // A year list has one node per month; December runs from the 1st to the end of the 31st.
    QTest::newRow("year") << int(ListInterval::Year) << qint64(364) << 12 << u"2025-12-01T00:00:00.000"_s
                          << u"2025-12-31T23:59:59.999"_s;
}

void tst_TimeLineLayout::treePeriodsHoldTheirDays()
{
    QFETCH(int, interval);
    QFETCH(qint64, duration);
    QFETCH(int, count);
    QFETCH(QString, lastFrom);
    QFETCH(QString, lastTo);
    // Year lists start on 1 January so their months are whole.
    const QDate from = ListInterval(interval) == ListInterval::Year ? QDate(2025, 1, 1) : Monday;
    const QList<Diary::DiaryPeriod> periods = Diary::treePeriods(ListInterval(interval), Orv::toDelphi(from), duration);
    QCOMPARE(periods.size(), count);
    QCOMPARE(Orv::wallTimeText(periods.last().from), lastFrom);
    QCOMPARE(Orv::wallTimeText(periods.last().to), lastTo);
    // The first node holds an evening event of its day: a day list's node is not empty.
    QVERIFY(periods.first().holds(at(from, 18, 0), at(from, 19, 0)));
    // The first day's part of an event 23:00-01:00 ends with the day and fits it; the
    // whole event fits no day node.
    QVERIFY(periods.first().holds(at(from, 23, 0), Orv::endOfDay(Orv::toDelphi(from))));
    // A year list's first node is January, which does hold the event crossing midnight, so the
    // check is skipped there.
    if (ListInterval(interval) != ListInterval::Year)
        QVERIFY(!periods.first().holds(at(from, 23, 0), at(from.addDays(1), 1, 0)));
}

void tst_TimeLineLayout::folderDropRangeReachesTheLastDaysEnd()
{
    const Orv::TDateTime from = Orv::toDelphi(Monday);
    // Duration 6 covers Monday to the end of Sunday.
    const Diary::DiaryPeriod week = Diary::folderDropRange(from, 6, false);
    QVERIFY(week.contains(at(Monday, 0, 0)));
    QVERIFY(week.contains(at(Monday.addDays(6), 15, 0))); // Sunday afternoon
    // Next Monday's midnight and any time before Monday's start fall outside.
    QVERIFY(!week.contains(Orv::toDelphi(Monday.addDays(7))));
    QVERIFY(!week.contains(from - 1e-6));
    // In single-day mode only Monday counts, whatever the duration.
    const Diary::DiaryPeriod single = Diary::folderDropRange(from, 6, true);
    QVERIFY(single.contains(at(Monday, 23, 30)));
    QVERIFY(!single.contains(at(Monday.addDays(1), 0, 0)));
    // Duration 0 still gives Monday's whole day.
    QVERIFY(Diary::folderDropRange(from, 0, false).contains(at(Monday, 12, 0)));
}

// Runs the tests with a non-GUI application object; the moc include builds the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(tst_TimeLineLayout)
#include "tst_TimeLineLayout.moc"
