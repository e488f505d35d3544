#include "components/diary/moon/MoonAstronomy.h"

#include <QDate>
#include <QTest>

class tst_MoonAstronomy : public QObject
{
    Q_OBJECT

private slots:
    void julianDay_data();
    void julianDay();
};

namespace {

// A date-time from a calendar day and the hours of that day.
Orv::TDateTime dateTime(const QDate &date, double hours)
{
    return double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) + hours / 24.0;
}

} // namespace

void tst_MoonAstronomy::julianDay_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<double>("julianDay");
    QTest::newRow("J2000.0") << dateTime(QDate(2000, 1, 1), 12) << 2451545.0;
    QTest::newRow("date-time zero") << 0.0 << 2415018.5;
    // Sputnik's launch, 1957 October 4.81, the textbook example of the conversion.
    QTest::newRow("1957-10-04 19:26:24") << dateTime(QDate(1957, 10, 4), 0.81 * 24) << 2436116.31;
    QTest::newRow("first Gregorian day") << dateTime(QDate(1582, 10, 15), 0) << 2299160.5;
    QTest::newRow("day before it") << dateTime(QDate(1582, 10, 14), 0) << 0.0;
    QTest::newRow("long before it") << dateTime(QDate(1000, 1, 1), 0) << 0.0;
}

void tst_MoonAstronomy::julianDay()
{
    QFETCH(double, date);
    QFETCH(double, julianDay);
    QCOMPARE(Diary::julian_date(date), julianDay);
    // Back again, except for the days the conversion does not know.
    QCOMPARE(Diary::dateOfJulianDay(julianDay), julianDay == 0.0 ? 0.0 : date);
}

QTEST_GUILESS_MAIN(tst_MoonAstronomy)
#include "tst_MoonAstronomy.moc"
