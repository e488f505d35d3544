/*
 * Checks the wall-time helpers, which build TDateTime values from a date and milliseconds of the
 * day, and split them again, without passing through local time. Because of that, days with
 * daylight-saving changes keep the clock time given. It also checks the text form and its parser,
 * and month arithmetic clamped to the month's last day. Half-to-even rounding and conversions
 * between Delphi and Qt day-of-week numbers are covered as well.
 */
#include "base/DelphiDateTime.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Wall-time helpers of base/DelphiDateTime, run under TZ=Europe/Prague: the daylight-saving
// days must come through unchanged, which a detour through a local QDateTime would not do.
class tst_DelphiWallTime : public QObject
{
    Q_OBJECT

private slots:
    void keepsWallTime_data();
    void keepsWallTime();
    void rejectsMalformedText_data();
    void rejectsMalformedText();
    void incMonth_data();
    void incMonth();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void countsWeekdays_data();
    void countsWeekdays();
};

void tst_DelphiWallTime::keepsWallTime_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("skipped hour of spring") << QDate(2025, 3, 30) << QTime(2, 30) << u"2025-03-30T02:30:00.000"_s;
    QTest::newRow("doubled hour of autumn") << QDate(2025, 10, 26) << QTime(2, 30) << u"2025-10-26T02:30:00.000"_s;
    QTest::newRow("last millisecond") << QDate(2024, 2, 29) << QTime(23, 59, 59, 999) << u"2024-02-29T23:59:59.999"_s;
    QTest::newRow("before 1899-12-30") << QDate(1899, 12, 29) << QTime(6, 0) << u"1899-12-29T06:00:00.000"_s;
}

void tst_DelphiWallTime::keepsWallTime()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, text);
    // The day count and the milliseconds go straight into the value, so 02:30 on the spring day,
    // which has no local time, still converts.
    const Orv::TDateTime value = Orv::toDelphi(date, time.msecsSinceStartOfDay());
    QCOMPARE(Orv::delphiDate(value), date);
    QCOMPARE(Orv::delphiMSecsOfDay(value), time.msecsSinceStartOfDay());
    QCOMPARE(Orv::wallTimeText(value), text);
    // The text must parse back to exactly the same double.
    QCOMPARE(Orv::wallTimeFromText(text), std::optional(value));
    // The same value through the local-time conversion, which agrees away from the gap.
    if (QDateTime(date, time).isValid() && date != QDate(2025, 10, 26))
        QCOMPARE(Orv::toDelphi(QDateTime(date, time)), value);
}

void tst_DelphiWallTime::rejectsMalformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The parser accepts a day alone, a blank instead of T, and times without seconds or
    // milliseconds.
    QTest::newRow("day only") << u"2025-03-30"_s << true;
    QTest::newRow("minutes, blank") << u"2025-03-30 02:30"_s << true;
    QTest::newRow("seconds") << u"2025-03-30T02:30:15"_s << true;
    QTest::newRow("empty") << QString() << false;
    // Dates and hours that do not exist are rejected.
    QTest::newRow("no such day") << u"2025-02-30T10:00:00.000"_s << false;
    QTest::newRow("no such hour") << u"2025-03-30T25:00"_s << false;
    QTest::newRow("other separator") << u"2025-03-30/10:00"_s << false;
    // Any text after the milliseconds makes the whole text invalid.
    QTest::newRow("trailing text") << u"2025-03-30T10:00:00.000x"_s << false;
}

void tst_DelphiWallTime::rejectsMalformedText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Orv::wallTimeFromText(text).has_value(), valid);
}

void tst_DelphiWallTime::incMonth_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("to");
    // A day past the end of the target month is clamped to that month's last day: January 31 plus
    // one month is February 29 in 2024 and February 28 in 2025.
    QTest::newRow("into a leap February") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
    QTest::newRow("into a short February") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
    QTest::newRow("into a 30-day month") << QDate(2025, 3, 31) << 1 << QDate(2025, 4, 30);
    QTest::newRow("over the year's end") << QDate(2024, 12, 31) << 2 << QDate(2025, 2, 28);
    QTest::newRow("backwards") << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 29);
    // Twelve months from a leap day land on February 28 of the next year.
    QTest::newRow("leap day, a year on") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
}

void tst_DelphiWallTime::incMonth()
{
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(QDate, to);
    const int nineOClock = QTime(9, 0).msecsSinceStartOfDay();
    const Orv::TDateTime result = Orv::incMonth(Orv::toDelphi(from, nineOClock), months);
    QCOMPARE(Orv::delphiDate(result), to);
    // The time of day stays 09:00 whatever the month change.
    QCOMPARE(Orv::delphiMSecsOfDay(result), nineOClock);
}

void tst_DelphiWallTime::roundsHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    // Exact halves go to the even integer in both signs: 0.5 and -0.5 give 0, 2.5 gives 2 and -2.5
    // gives -2. Anything past the half, such as 2.5001, rounds away from zero.
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("2.5001") << 2.5001 << qint64(3);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("-1.5") << -1.5 << qint64(-2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-2.4") << -2.4 << qint64(-2);
}

void tst_DelphiWallTime::roundsHalfToEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(Orv::delphiRound(value), rounded);
}

void tst_DelphiWallTime::countsWeekdays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("delphiDay");
    QTest::addColumn<int>("workWeekBit");
    QTest::addColumn<QDate>("mondayWeek");
    QTest::addColumn<QDate>("sundayWeek");
    // Delphi numbers days from Sunday as 1 to Saturday as 7, and Qt from Monday as 1 to Sunday as
    // 7; in every row workWeekBit is one more than the Delphi number.
    QTest::newRow("Wednesday") << QDate(2025, 3, 12) << 4 << 5 << QDate(2025, 3, 10) << QDate(2025, 3, 9);
    QTest::newRow("Sunday") << QDate(2025, 3, 9) << 1 << 2 << QDate(2025, 3, 3) << QDate(2025, 3, 9);
    QTest::newRow("Monday") << QDate(2025, 3, 10) << 2 << 3 << QDate(2025, 3, 10) << QDate(2025, 3, 9);
    QTest::newRow("Saturday") << QDate(2025, 3, 15) << 7 << 8 << QDate(2025, 3, 10) << QDate(2025, 3, 9);
}

void tst_DelphiWallTime::countsWeekdays()
{
    QFETCH(QDate, date);
    QFETCH(int, delphiDay);
    QFETCH(int, workWeekBit);
    QFETCH(QDate, mondayWeek);
    QFETCH(QDate, sundayWeek);
    const auto qtDay = Qt::DayOfWeek(date.dayOfWeek());
    QCOMPARE(Orv::delphiDayOfWeek(date), delphiDay);
    // The Delphi number must map back to the same Qt day.
    QCOMPARE(Orv::qtDayOfWeekFromDelphi(delphiDay), int(qtDay));
    QCOMPARE(Orv::workWeekBit(qtDay), workWeekBit);
    // startOfWeek returns the latest date, on or before the given one, that falls on the chosen
    // first weekday; that is the date itself when it already does.
    QCOMPARE(Orv::startOfWeek(date, Qt::Monday), mondayWeek);
    QCOMPARE(Orv::startOfWeek(date, Qt::Sunday), sundayWeek);
}

QTEST_GUILESS_MAIN(tst_DelphiWallTime)
#include "tst_DelphiWallTime.moc"
