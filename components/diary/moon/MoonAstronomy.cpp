/*
 * Computes the Sun's and the Moon's positions, the instants of the four lunar phases and the
 * values derived from them, working in Julian days converted from and back to date-times. The
 * phase searches call phaseInstant, which picks a lunation number k from a date and adds periodic
 * corrections to that lunation's mean instant. The other public functions evaluate the two
 * position series at the date's Julian day, either directly or through sunAndMoon. The public
 * functions give 0 for dates where julian_date gives 0. Nothing is cached between calls, and every
 * table is constant.
 */
#include "components/diary/moon/MoonAstronomy.h"
#include "components/diary/moon/MoonAstronomy_p.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Diary {

namespace {

constexpr Orv::TDateTime Year2000 = 36526.0;          // 2000-01-01 00:00 as a date-time
constexpr double Year2000JulianDay = 2451544.5;       // and as a Julian day
constexpr double GregorianStartJulianDay = 2299160.5; // 1582-10-15 00:00
constexpr double J2000 = 2451545.0;
constexpr double SynodicMonth = 29.530589;
constexpr double AstronomicalUnit = 149597869.0; // km

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}
double sinDeg(double x)
{
    return std::sin(radians(x));
}
double cosDeg(double x)
{
    return std::cos(radians(x));
}

// Subtracting whole turns leaves x in −180..180, and the loop lifts negatives into 0..360. For
// example, 725 becomes 5, and −190 becomes 170.
double reduce360(double x)
{
    x -= 360.0 * std::round(x / 360.0);
    while (x < 0)
        x += 360.0;
    return x;
}

// Julian centuries from J2000. J2000 itself gives 0, and J2000 + 36525 gives 1.
double centuries(double julianDay)
{
    return (julianDay - J2000) / 36525.0;
}

// Periodic terms of the Moon's longitude and distance: multiples of D, M, M', F, then the
// coefficient of Σl (10⁻⁶ degree) and of Σr (10⁻³ km).
struct LongitudeTerm
{
    // Every multiple in both tables lies within −3..4, so a signed char holds it.
    signed char d, m, mp, f;
    int l, r;
};
// Summed term by term in moonPosition. The last row has no longitude coefficient and only adds to
// the distance.
constexpr std::array<LongitudeTerm, 60> LongitudeTerms = {{
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
}};

// Periodic terms of the Moon's latitude: D, M, M', F and the coefficient of Σb (10⁻⁶ degree).
struct LatitudeTerm
{
    signed char d, m, mp, f;
    int b;
};
constexpr std::array<LatitudeTerm, 60> LatitudeTerms = {{
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237}, {2, 0, -1, 1, 55413},
    {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},   {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},
    {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},  {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},
    {2, -1, 0, 1, 2211},   {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},   {0, 1, 1, -1, -1410},
    {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},
    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},
    {2, 0, -2, 1, -451},   {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},   {0, 0, 1, 3, -283},
    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},     {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},
    {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},  {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},
    {1, 0, 1, -1, -164},   {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
}};

// Terms with the Sun's anomaly M shrink with the eccentricity of the Earth's orbit.
double eccentricityFactor(int m, double e)
{
    return std::abs(m) == 1 ? e : std::abs(m) == 2 ? e * e : 1.0;
}

// The phase instant of lunation k (k + 0, 0.25, 0.5, 0.75 for the four phases). Everything,
// the eccentricity included, depends on k alone, so the same lunation always gives the same
// instant and last_phase of an instant finds that instant.
double phaseJulianEphemerisDay(double k, TMoonPhase phase)
{
    // There are 1236.85 lunations per century, which is the 12.3685 per year used in phaseInstant
    // times 100, so t is in Julian centuries.
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // Mean instant of the phase. For k = 0 this is JDE 2451550.09765, about 5.6 days after
    // Year2000JulianDay.
    double jde = 2451550.09765 + 29.530588853 * k + 0.0001337 * t2 - 0.00000015 * t3 + 0.00000000073 * t4;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    // These angles grow without bound as k grows. sinDeg and cosDeg accept any size, so the angles
    // are never reduced to 0..360.
    const double m = 2.5534 + 29.10535669 * k - 0.0000218 * t2 - 0.00000011 * t3;
    const double mp = 201.5643 + 385.81693528 * k + 0.0107438 * t2 + 0.00001239 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050274 * k - 0.0016341 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double omega = 124.7746 - 1.5637558 * k + 0.0020691 * t2 + 0.00000215 * t3;

    double correction = 0;
    // New and full moon share one series whose coefficients differ slightly. The two quarters use
    // a separate series plus the w term.
    if (phase == Newmoon || phase == Fullmoon) {
        const bool isNew = phase == Newmoon;
        correction = (isNew ? -0.40720 : -0.40614) * sinDeg(mp) + (isNew ? 0.17241 : 0.17302) * e * sinDeg(m)
                     + (isNew ? 0.01608 : 0.01614) * sinDeg(2 * mp) + (isNew ? 0.01039 : 0.01043) * sinDeg(2 * f)
                     + (isNew ? 0.00739 : 0.00734) * e * sinDeg(mp - m)
                     + (isNew ? -0.00514 : -0.00515) * e * sinDeg(mp + m)
                     + (isNew ? 0.00208 : 0.00209) * e * e * sinDeg(2 * m) - 0.00111 * sinDeg(mp - 2 * f)
                     - 0.00057 * sinDeg(mp + 2 * f) + 0.00056 * e * sinDeg(2 * mp + m) - 0.00042 * sinDeg(3 * mp)
                     + 0.00042 * e * sinDeg(m + 2 * f) + 0.00038 * e * sinDeg(m - 2 * f)
                     - 0.00024 * e * sinDeg(2 * mp - m) - 0.00017 * sinDeg(omega) - 0.00007 * sinDeg(mp + 2 * m)
                     + 0.00004 * sinDeg(2 * mp - 2 * f) + 0.00004 * sinDeg(3 * m) + 0.00003 * sinDeg(mp + m - 2 * f)
                     + 0.00003 * sinDeg(2 * mp + 2 * f) - 0.00003 * sinDeg(mp + m + 2 * f)
                     + 0.00003 * sinDeg(mp - m + 2 * f) - 0.00002 * sinDeg(mp - m - 2 * f)
                     - 0.00002 * sinDeg(3 * mp + m) + 0.00002 * sinDeg(4 * mp);
    } else {
        correction = -0.62801 * sinDeg(mp) + 0.17172 * e * sinDeg(m) - 0.01183 * e * sinDeg(mp + m)
                     + 0.00862 * sinDeg(2 * mp) + 0.00804 * sinDeg(2 * f) + 0.00454 * e * sinDeg(mp - m)
                     + 0.00204 * e * e * sinDeg(2 * m) - 0.00180 * sinDeg(mp - 2 * f) - 0.00070 * sinDeg(mp + 2 * f)
                     - 0.00040 * sinDeg(3 * mp) - 0.00034 * e * sinDeg(2 * mp - m) + 0.00032 * e * sinDeg(m + 2 * f)
                     + 0.00032 * e * sinDeg(m - 2 * f) - 0.00028 * e * e * sinDeg(mp + 2 * m)
                     + 0.00027 * e * sinDeg(2 * mp + m) - 0.00017 * sinDeg(omega) - 0.00005 * sinDeg(mp - m - 2 * f)
                     + 0.00004 * sinDeg(2 * mp + 2 * f) - 0.00004 * sinDeg(mp + m + 2 * f)
                     + 0.00004 * sinDeg(mp - 2 * m) + 0.00003 * sinDeg(mp + m - 2 * f) + 0.00003 * sinDeg(3 * m)
                     + 0.00002 * sinDeg(2 * mp - 2 * f) + 0.00002 * sinDeg(mp - m + 2 * f)
                     - 0.00002 * sinDeg(3 * mp + m);
        const double w = 0.00306 - 0.00038 * e * cosDeg(m) + 0.00026 * cosDeg(mp) - 0.00002 * cosDeg(mp - m)
                         + 0.00002 * cosDeg(mp + m) + 0.00002 * cosDeg(2 * f);
        // w is added for the first quarter and subtracted for the last quarter.
        correction += phase == FirstQuarter ? w : -w;
    }
    jde += correction;

    struct PlanetaryTerm
    {
        double base, perK, coefficient;
    };
    // Each term adds coefficient · sin(base + perK·k), all in degrees and days.
    static constexpr std::array<PlanetaryTerm, 13> PlanetaryTerms = {{
        {251.88, 0.016321, 0.000165},
        {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126},
        {84.66, 18.206239, 0.000110},
        {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060},
        {154.84, 7.306860, 0.000056},
        {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042},
        {291.34, 1.844379, 0.000040},
        {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035},
        {331.55, 3.592518, 0.000023},
    }};
    jde += 0.000325 * sinDeg(299.77 + 0.107408 * k - 0.009173 * t2); // A1 has a T² term
    for (const PlanetaryTerm &term : PlanetaryTerms)
        jde += term.coefficient * sinDeg(term.base + term.perK * k);
    return jde;
}

// For example, a date six days into 2000 gives 6/365.25 · 12.3685 ≈ 0.2 lunations, which rounds to
// 0, so a full moon search uses k = 0.5.
Orv::TDateTime phaseInstant(Orv::TDateTime date, TMoonPhase phase)
{
    const double yearsSince2000 = (julian_date(date) - Year2000JulianDay) / 365.25;
    // The phase adds its quarter: 0, 0.25, 0.5 or 0.75. If the date lies before the calendar,
    // julian_date gives 0 and k falls near −83000. The resulting instant then lies far below
    // GregorianStartJulianDay, so dateOfJulianDay returns 0.
    const double k = double(Orv::delphiRound(yearsSince2000 * 12.3685)) + int(phase) / 4.0;
    return dateOfJulianDay(phaseJulianEphemerisDay(k, phase));
}

// Each step moves by 28 days, less than a lunation, so no instant is skipped: a few steps
// always reach the answer. The bound keeps a date at the calendar's start from looping.
constexpr int MaxPhaseSteps = 8;

struct SunMoon
{
    Internal::TPosition sun;
    Internal::TPosition moon;
    double elongation = 0; // λMoon − λSun, 0..360
};

// Both bodies are computed at the same Julian day. The elongation is reduced so that, for example,
// a Moon at 10° and a Sun at 350° give 20 rather than −340.
SunMoon sunAndMoon(Orv::TDateTime date)
{
    const double julianDay = julian_date(date);
    SunMoon result{Internal::sunPosition(julianDay), Internal::moonPosition(julianDay), 0};
    result.elongation = reduce360(result.moon.longitude - result.sun.longitude);
    return result;
}

} // namespace

// The offset works out to 2415018.5, so date-time 0 maps to JD 2415018.5. Callers test the result
// for exactly 0.0 to recognise dates before the calendar.
double julian_date(Orv::TDateTime date)
{
    const double julianDay = date + (Year2000JulianDay - Year2000);
    return julianDay < GregorianStartJulianDay ? 0.0 : julianDay;
}

// Uses the same threshold as julian_date, so a round trip returns the date for every day from the
// first Gregorian day onward.
Orv::TDateTime dateOfJulianDay(double julianDay)
{
    return julianDay < GregorianStartJulianDay ? 0.0 : Year2000 + (julianDay - Year2000JulianDay);
}

namespace Internal {

TPosition sunPosition(double julianDay)
{
    const double t = centuries(julianDay);
    const double l0 = 280.46645 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = 357.5291 + 35999.0503 * t - 0.0001559 * t * t - 0.00000048 * t * t * t;
    const double e = 0.016708617 - 0.000042037 * t - 0.0000001236 * t * t;
    // This is the equation of the centre. Adding it to the mean anomaly m gives the true anomaly
    // used in the distance.
    const double c = (1.9146 - 0.004817 * t - 0.000014 * t * t) * sinDeg(m) + (0.019993 - 0.000101 * t) * sinDeg(2 * m)
                     + 0.00029 * sinDeg(3 * m);
    const double trueLongitude = reduce360(l0 + c);
    const double omega = reduce360(125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000.0);
    TPosition position;
    // The two small terms turn the true longitude into the apparent longitude that TPosition
    // documents for the Sun.
    position.longitude = reduce360(trueLongitude - 0.00569 - 0.00478 * sinDeg(omega));
    // The orbit's radius vector in astronomical units, (1 − e²)/(1 + e·cos ν) with ν = m + c, is
    // scaled to km. sun_distance divides it back.
    position.distance = 1.000001018 * (1 - e * e) / (1 + e * cosDeg(m + c)) * AstronomicalUnit;
    return position;
}

TPosition moonPosition(double julianDay)
{
    const double t = centuries(julianDay);
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // These fundamental angles, in degrees, are what the table rows multiply. a1..a3 feed only the
    // additive terms further down.
    const double lp = 218.3164591 + 481267.88134236 * t - 0.0013268 * t2 + t3 / 538841.0 - t4 / 65194000.0;
    const double d = 297.8502042 + 445267.1115168 * t - 0.00163 * t2 + t3 / 545868.0 - t4 / 113065000.0;
    const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0;
    const double mp = 134.9634114 + 477198.8676313 * t + 0.008997 * t2 + t3 / 69699.0 - t4 / 14712000.0;
    const double f = 93.2720993 + 483202.0175273 * t - 0.0034029 * t2 - t3 / 3526000.0 + t4 / 863310000.0;
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.29 * t;
    const double a3 = 313.45 + 481266.484 * t;
    // Uses the same eccentricity formula as the phase series, applied through eccentricityFactor
    // to every row with a nonzero M multiple.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;

    // The sums stay in table units until the end: 10⁻⁶ degree for sumL and sumB, and 10⁻³ km for
    // sumR.
    double sumL = 0, sumR = 0, sumB = 0;
    for (const LongitudeTerm &term : LongitudeTerms) {
        const double argument = term.d * d + term.m * m + term.mp * mp + term.f * f;
        const double factor = eccentricityFactor(term.m, e);
        sumL += term.l * factor * sinDeg(argument);
        // Distance terms use the cosine of the same argument that the longitude terms take the
        // sine of.
        sumR += term.r * factor * cosDeg(argument);
    }
    for (const LatitudeTerm &term : LatitudeTerms)
        sumB += term.b * eccentricityFactor(term.m, e) * sinDeg(term.d * d + term.m * m + term.mp * mp + term.f * f);
    // These additive terms fall outside the tables but use the same 10⁻⁶ degree units.
    sumL += 3958 * sinDeg(a1) + 1962 * sinDeg(lp - f) + 318 * sinDeg(a2);
    sumB += -2235 * sinDeg(lp) + 382 * sinDeg(a3) + 175 * sinDeg(a1 - f) + 175 * sinDeg(a1 + f) + 127 * sinDeg(lp - mp)
            - 115 * sinDeg(lp + mp);

    TPosition position;
    // For example, the largest term alone, 6288774, shifts the longitude by about 6.29°.
    position.longitude = reduce360(lp + sumL / 1e6);
    position.latitude = sumB / 1e6;
    // Mean distance plus corrections. The largest, −20905355, alone moves the Moon about 20905 km
    // closer.
    position.distance = 385000.56 + sumR / 1000.0;
    return position;
}

} // namespace Internal

// A worked case with a new moon on 2000-01-10: the first probe, 2000-02-07, rounds to k = 1, which
// gives a new moon near 5 February, later than the date. The next probe, 2000-01-10, gives k = 0,
// the new moon of 6 January, and that is returned.
Orv::TDateTime last_phase(TMoonPhase phase, Orv::TDateTime date)
{
    if (julian_date(date) == 0.0)
        return 0.0;
    // Starting 28 days late means the first candidate usually lies after the date. The search then
    // walks backwards, and the first candidate at or before the date is the latest one.
    Orv::TDateTime probe = date + 28;
    for (int step = 0; step < MaxPhaseSteps; ++step, probe -= 28) {
        const Orv::TDateTime instant = phaseInstant(probe, phase);
        if (instant <= date)
            return instant;
    }
    // Reached only if no candidate within MaxPhaseSteps is at or before the date.
    return 0.0;
}

Orv::TDateTime next_phase(TMoonPhase phase, Orv::TDateTime date)
{
    // The guard tests date − 28, the first probe, so the forward search never starts before the
    // calendar.
    if (julian_date(date - 28) == 0.0)
        return 0.0;
    Orv::TDateTime probe = date - 28;
    for (int step = 0; step < MaxPhaseSteps; ++step, probe += 28) {
        const Orv::TDateTime instant = phaseInstant(probe, phase);
        if (instant >= date)
            return instant;
    }
    return 0.0;
}

// Elongation grows from 0 at new moon to 360 over one synodic month. For example, 180° gives about
// 14.77 days.
double age_of_moon(Orv::TDateTime date)
{
    if (julian_date(date) == 0.0)
        return 0.0;
    return sunAndMoon(date).elongation / 360.0 * SynodicMonth;
}

double moonPhaseAngle(Orv::TDateTime date)
{
    if (julian_date(date) == 0.0)
        return 0.0;
    const SunMoon position = sunAndMoon(date);
    // psi is the geocentric angle between the Moon and the Sun, with cos ψ = cos β ·
    // cos(elongation).
    const double psi = degrees(std::acos(cosDeg(position.moon.latitude) * cosDeg(position.elongation)));
    const double r = position.sun.distance;
    // atan returns an angle between −90 and 90. The Sun lies far beyond the Moon, so the
    // denominator is negative for small ψ. For example, ψ = 10° gives a small negative angle,
    // which becomes about 170 after adding 180.
    double angle = degrees(std::atan(r * sinDeg(psi) / (position.moon.distance - r * cosDeg(psi))));
    if (angle < 0)
        angle += 180.0;
    // A waning Moon's angle is negated so that reduce360 maps it into 180..360. For example, 90
    // becomes 270.
    if (position.elongation > 180.0)
        angle = -angle;
    return reduce360(angle);
}

double current_phase(Orv::TDateTime date)
{
    if (julian_date(date) == 0.0)
        return 0.0;
    // Illuminated fraction: an angle of 0 gives 1, 90 gives 0.5 and 180 gives 0.
    return (1 + cosDeg(moonPhaseAngle(date))) / 2;
}

int lunation(Orv::TDateTime date)
{
    const Orv::TDateTime newMoon = last_phase(Newmoon, date);
    if (newMoon == 0.0)
        return 0;
    // Counts synodic months from the reference day 2423436.0 and adds 1. For example, the new moon
    // of JD ≈ 2451550.26 gives 28114.26 / 29.530589 ≈ 952.04, which rounds to 952, so lunation
    // 953.
    return int(Orv::delphiRound((newMoon - dateOfJulianDay(2423436.0)) / SynodicMonth)) + 1;
}

double sun_distance(Orv::TDateTime date)
{
    const double julianDay = julian_date(date);
    // Converts km back to astronomical units.
    return julianDay == 0.0 ? 0.0 : Internal::sunPosition(julianDay).distance / AstronomicalUnit;
}

double moon_distance(Orv::TDateTime date)
{
    const double julianDay = julian_date(date);
    return julianDay == 0.0 ? 0.0 : Internal::moonPosition(julianDay).distance;
}

double sun_diameter(Orv::TDateTime date)
{
    const double distance = sun_distance(date);
    // 959.63 arcseconds is the semidiameter at 1 AU, so 1 AU gives 1919.26 and 0.98329 AU gives
    // about 1951.9.
    return distance == 0.0 ? 0.0 : 2 * 959.63 / distance;
}

double moon_diameter(Orv::TDateTime date)
{
    const double distance = moon_distance(date);
    // This constant divided by the distance in km gives the semidiameter in arcseconds. At 385000
    // km the full diameter is about 1862.2.
    return distance == 0.0 ? 0.0 : 2 * 358473400.0 / distance;
}

} // namespace Diary
