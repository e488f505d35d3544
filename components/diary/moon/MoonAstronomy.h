#pragma once

#include "components/ComponentsGlobal.h"

#include "base/DelphiDateTime.h"

namespace Diary {

// The Moon's and the Sun's positions are computed in Julian days, dates in date-times
// (days since 1899-12-30, taken as Universal Time: nothing here looks at the time zone).
// Both conversions know only the Gregorian calendar: they give 0 before its first day,
// 15 October 1582, and every function below gives 0 for such dates.
ORV_COMPONENTS_EXPORT double julian_date(Orv::TDateTime date);
ORV_COMPONENTS_EXPORT Orv::TDateTime dateOfJulianDay(double julianDay);

enum TMoonPhase { Newmoon, FirstQuarter, Fullmoon, LastQuarter };

// Instant of the phase at or before / at or after the date (the phase's own instant counts).
ORV_COMPONENTS_EXPORT Orv::TDateTime last_phase(TMoonPhase phase, Orv::TDateTime date);
ORV_COMPONENTS_EXPORT Orv::TDateTime next_phase(TMoonPhase phase, Orv::TDateTime date);

ORV_COMPONENTS_EXPORT double age_of_moon(Orv::TDateTime date);   // days since new moon
ORV_COMPONENTS_EXPORT double current_phase(Orv::TDateTime date); // illuminated fraction 0..1
ORV_COMPONENTS_EXPORT int lunation(Orv::TDateTime date);         // Brown's lunation number
ORV_COMPONENTS_EXPORT double sun_distance(Orv::TDateTime date);  // astronomical units
ORV_COMPONENTS_EXPORT double moon_distance(Orv::TDateTime date); // km
ORV_COMPONENTS_EXPORT double sun_diameter(Orv::TDateTime date);  // arcseconds
ORV_COMPONENTS_EXPORT double moon_diameter(Orv::TDateTime date); // arcseconds
// Phase angle Sun–Moon–Earth in degrees, 0 ≤ angle < 360: 180 at new moon, falling to 0 at
// full moon while the Moon waxes, 360 down to 180 while it wanes.
ORV_COMPONENTS_EXPORT double moonPhaseAngle(Orv::TDateTime date);

} // namespace Diary
