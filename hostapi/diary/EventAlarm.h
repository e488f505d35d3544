#pragma once

#include "hostapi/HostCoreGlobal.h"

#include "base/DelphiDateTime.h"

#include <optional>

namespace Db {
struct OccurrenceState;
}

namespace Diary {

class TTimelineEvent;

// When an event's alarm rings, in wall-clock time. The lead ABT counts in the unit ABV
// picks among the units the editor offers for the type ("minut", "hodin", "dní", "měsíců":
// activities and multi-day activities all four, the other types from "dní"); the alarm
// rings that long before the start (a new to-do: its to-date, else its from-date; neither:
// never). After ringing it rings again every ART of the same unit, while the event lasts.
class ORV_HOSTCORE_EXPORT EventAlarm
{
public:
    explicit EventAlarm(const TTimelineEvent &event);

    std::optional<Orv::TDateTime> due() const { return m_due; }
    // Whether a tick at `now` delivers the alarm of this occurrence, given what was already
    // delivered. Wall-clock: a time skipped in spring rings at the first tick after it, a
    // time passed twice in autumn rings once.
    bool isDue(const Db::OccurrenceState &state, Orv::TDateTime now) const;

private:
    enum class Unit { Minutes, Hours, Days, Months };
    static Orv::TDateTime add(Orv::TDateTime value, Unit unit, int amount);

    std::optional<Orv::TDateTime> m_due;
    Unit m_unit = Unit::Minutes;
    int m_repeat = 0;
    Orv::TDateTime m_end = 0;
    bool m_active = false;
};

} // namespace Diary
