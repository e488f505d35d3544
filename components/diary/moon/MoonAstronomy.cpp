#include "components/diary/moon/MoonAstronomy.h"

namespace Diary {

namespace {

constexpr Orv::TDateTime Year2000 = 36526.0;             // 2000-01-01 00:00 as a date-time
constexpr double Year2000JulianDay = 2451544.5;          // and as a Julian day
constexpr double GregorianStartJulianDay = 2299160.5;    // 1582-10-15 00:00

} // namespace

double julian_date(Orv::TDateTime date)
{
    const double julianDay = date + (Year2000JulianDay - Year2000);
    return julianDay < GregorianStartJulianDay ? 0.0 : julianDay;
}

Orv::TDateTime dateOfJulianDay(double julianDay)
{
    return julianDay < GregorianStartJulianDay ? 0.0 : Year2000 + (julianDay - Year2000JulianDay);
}

} // namespace Diary
