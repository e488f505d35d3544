#pragma once

#include "components/ComponentsGlobal.h"

namespace Diary::Internal {

// Geocentric ecliptic position of the Moon or the Sun at a Julian day (the equatorial
// coordinates are not needed by anything shown).
struct TPosition
{
    double longitude = 0; // apparent for the Sun, degrees 0..360
    double latitude = 0;  // degrees
    double distance = 0;  // km
};

ORV_COMPONENTS_EXPORT TPosition moonPosition(double julianDay);
ORV_COMPONENTS_EXPORT TPosition sunPosition(double julianDay);

} // namespace Diary::Internal
