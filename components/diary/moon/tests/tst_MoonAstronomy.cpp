#include "components/diary/moon/MoonAstronomy.h"
#include "components/diary/moon/MoonAstronomy_p.h"

#include <QDate>
#include <QTest>

#include <cstdlib>
#include <ctime>

class tst_MoonAstronomy : public QObject
{
    Q_OBJECT

private slots:
    void julianDay_data();
    void julianDay();
    void positionsOfMeeusExamples();
    void phasesOfMeeusExamples_data();
    void phasesOfMeeusExamples();
    void publishedInstants_data();
    void publishedInstants();
    void instantIsItsOwnLastAndNextPhase_data();
    void instantIsItsOwnLastAndNextPhase();
    void lightAtThePhases();
    void lunationNumber();
    void datesBeforeTheCalendarGiveZero();
};

namespace {

// A date-time from a calendar day and the hours of that day.
Orv::TDateTime dateTime(const QDate &date, double hours)
{
    return double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) + hours / 24.0;
}

constexpr double Minute = 1.0 / 1440.0;

} // namespace

Q_DECLARE_METATYPE(Diary::TMoonPhase)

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

// Meeus's worked examples for the Moon (1992 April 12, 0h TD) and the Sun (1992 October 13,
// 0h TD): they check the periodic tables. The mean elements are those of the book's first
// edition, a few millionths of a degree from the second edition's that the example uses.
void tst_MoonAstronomy::positionsOfMeeusExamples()
{
    const Diary::Internal::TPosition moon = Diary::Internal::moonPosition(2448724.5);
    QVERIFY2(std::abs(moon.longitude - 133.162655) < 1e-5, qPrintable(QString::number(moon.longitude, 'f', 7)));
    QVERIFY2(std::abs(moon.latitude - -3.229126) < 1e-5, qPrintable(QString::number(moon.latitude, 'f', 7)));
    QVERIFY2(std::abs(moon.distance - 368409.7) < 0.1, qPrintable(QString::number(moon.distance, 'f', 2)));
    const Diary::Internal::TPosition sun = Diary::Internal::sunPosition(2448908.5);
    QVERIFY2(std::abs(sun.longitude - 199.90895) < 2e-4, qPrintable(QString::number(sun.longitude, 'f', 6)));
    QVERIFY2(std::abs(sun.distance / 149597869.0 - 0.99766) < 1e-5, qPrintable(QString::number(sun.distance)));
    QVERIFY(std::abs(Diary::sun_distance(Diary::dateOfJulianDay(2448908.5)) - 0.99766) < 1e-5);
    QVERIFY(std::abs(Diary::moon_diameter(Diary::dateOfJulianDay(2448724.5)) - 2 * 358473400.0 / 368409.7) < 0.1);
}

void tst_MoonAstronomy::phasesOfMeeusExamples_data()
{
    QTest::addColumn<Diary::TMoonPhase>("phase");
    QTest::addColumn<double>("searchFrom");
    QTest::addColumn<double>("julianEphemerisDay");
    QTest::newRow("new moon 1977 February") << Diary::Newmoon << dateTime(QDate(1977, 2, 10), 0) << 2443192.65118;
    // 23:48:17 TD; the swapped digits 0.1017438 in M′ would give 23:48:27.
    QTest::newRow("last quarter 2044 January")
        << Diary::LastQuarter << dateTime(QDate(2044, 1, 15), 0) << 2467636.49186;
}

void tst_MoonAstronomy::phasesOfMeeusExamples()
{
    QFETCH(Diary::TMoonPhase, phase);
    QFETCH(double, searchFrom);
    QFETCH(double, julianEphemerisDay);
    const double found = Diary::julian_date(Diary::next_phase(phase, searchFrom));
    QVERIFY2(std::abs(found - julianEphemerisDay) < 0.0001, qPrintable(QString::number(found, 'f', 6)));
}

void tst_MoonAstronomy::publishedInstants_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<Diary::TMoonPhase>("phase");
    QTest::addColumn<double>("instant");
    for (const QByteArray &zone : {QByteArray("Europe/Prague"), QByteArray("UTC")}) {
        QTest::addRow("new moon 2000-01-06 18:14, %s", zone.constData())
            << zone << Diary::Newmoon << dateTime(QDate(2000, 1, 6), 18 + 14 / 60.0);
        QTest::addRow("full moon 2000-01-21 04:40, %s", zone.constData())
            << zone << Diary::Fullmoon << dateTime(QDate(2000, 1, 21), 4 + 40 / 60.0);
        QTest::addRow("new moon 2024-04-08 18:21, %s", zone.constData())
            << zone << Diary::Newmoon << dateTime(QDate(2024, 4, 8), 18 + 21 / 60.0);
        QTest::addRow("full moon 2025-03-14 06:55, %s", zone.constData())
            << zone << Diary::Fullmoon << dateTime(QDate(2025, 3, 14), 6 + 55 / 60.0);
    }
}

// Instants are Universal Time whatever zone the process runs in.
void tst_MoonAstronomy::publishedInstants()
{
    QFETCH(QByteArray, zone);
    QFETCH(Diary::TMoonPhase, phase);
    QFETCH(double, instant);
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    const double next = Diary::next_phase(phase, instant - 3);
    const double last = Diary::last_phase(phase, instant + 3);
    qputenv("TZ", savedZone);
    tzset();
    QVERIFY2(std::abs(next - instant) < 2 * Minute, qPrintable(QString::number((next - instant) / Minute)));
    QCOMPARE(last, next);
}

void tst_MoonAstronomy::instantIsItsOwnLastAndNextPhase_data()
{
    QTest::addColumn<Diary::TMoonPhase>("phase");
    QTest::addColumn<double>("date");
    const QList<QDate> dates = {QDate(1990, 7, 1), QDate(2025, 3, 30), QDate(2031, 11, 17)};
    for (const QDate &date : dates) {
        for (const Diary::TMoonPhase phase : {Diary::Newmoon, Diary::FirstQuarter, Diary::Fullmoon, Diary::LastQuarter})
            QTest::addRow("phase %d after %s", int(phase), qPrintable(date.toString(Qt::ISODate)))
                << phase << dateTime(date, 0);
    }
}

void tst_MoonAstronomy::instantIsItsOwnLastAndNextPhase()
{
    QFETCH(Diary::TMoonPhase, phase);
    QFETCH(double, date);
    const double instant = Diary::next_phase(phase, date);
    QVERIFY(instant >= date && instant < date + 29.6);
    QCOMPARE(Diary::last_phase(phase, instant), instant);
    QCOMPARE(Diary::next_phase(phase, instant), instant);
    QVERIFY(Diary::last_phase(phase, instant - Minute) < instant - 29);
}

void tst_MoonAstronomy::lightAtThePhases()
{
    const double from = dateTime(QDate(2025, 1, 1), 0);
    const double newMoon = Diary::next_phase(Diary::Newmoon, from);
    const double firstQuarter = Diary::next_phase(Diary::FirstQuarter, newMoon);
    const double fullMoon = Diary::next_phase(Diary::Fullmoon, newMoon);
    const double lastQuarter = Diary::next_phase(Diary::LastQuarter, newMoon);
    // The Moon's latitude keeps it up to 5° off the Sun's line: a sliver stays lit.
    QVERIFY(Diary::current_phase(newMoon) < 0.002);
    QVERIFY(Diary::current_phase(fullMoon) > 0.998);
    QVERIFY(std::abs(Diary::current_phase(firstQuarter) - 0.5) < 0.01);
    QVERIFY(std::abs(Diary::current_phase(lastQuarter) - 0.5) < 0.01);
    // Waxing angles lie below 180°, waning ones above.
    QVERIFY(std::abs(Diary::moonPhaseAngle(firstQuarter) - 90) < 2);
    QVERIFY(std::abs(Diary::moonPhaseAngle(lastQuarter) - 270) < 2);
    const double ageAtNew = Diary::age_of_moon(newMoon + Minute);
    QVERIFY2(ageAtNew < 0.05 || ageAtNew > 29.48, qPrintable(QString::number(ageAtNew)));
    QVERIFY(std::abs(Diary::age_of_moon(fullMoon) - 29.530589 / 2) < 0.05);
}

void tst_MoonAstronomy::lunationNumber()
{
    // Brown's lunation 1 began with the new moon of 1923 January 17, lunation 953 with
    // that of 2000 January 6 (18:14), lunation 1000 with that of 2003 October 25.
    QCOMPARE(Diary::lunation(dateTime(QDate(1923, 1, 20), 0)), 1);
    QCOMPARE(Diary::lunation(dateTime(QDate(2000, 1, 6), 18.5)), 953);
    QCOMPARE(Diary::lunation(dateTime(QDate(2000, 1, 6), 18)), 952);
    QCOMPARE(Diary::lunation(dateTime(QDate(2003, 10, 26), 0)), 1000);
}

// Before 15 October 1582 there is no Julian day: the searches used to step back for ever.
void tst_MoonAstronomy::datesBeforeTheCalendarGiveZero()
{
    const double early = dateTime(QDate(1582, 10, 1), 0);
    QCOMPARE(Diary::last_phase(Diary::Newmoon, early), 0.0);
    QCOMPARE(Diary::next_phase(Diary::Fullmoon, early), 0.0);
    QCOMPARE(Diary::lunation(early), 0);
    QCOMPARE(Diary::current_phase(early), 0.0);
    QCOMPARE(Diary::moon_distance(early), 0.0);
    // A few days after the start, the last new moon lies before it.
    QCOMPARE(Diary::last_phase(Diary::Newmoon, dateTime(QDate(1582, 10, 16), 0)), 0.0);
}

QTEST_GUILESS_MAIN(tst_MoonAstronomy)
#include "tst_MoonAstronomy.moc"
