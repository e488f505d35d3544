#pragma once

#include "components/ComponentsGlobal.h"

#include "base/DelphiDateTime.h"

namespace Diary {

// The Moon's and the Sun's positions are computed in Julian days, dates in date-times
// (days since 1899-12-30). Both conversions know only the Gregorian calendar: they give 0
// before its first day, 15 October 1582.
ORV_COMPONENTS_EXPORT double julian_date(Orv::TDateTime date);
ORV_COMPONENTS_EXPORT Orv::TDateTime dateOfJulianDay(double julianDay);

} // namespace Diary
