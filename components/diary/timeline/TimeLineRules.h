#pragma once

#include "components/ComponentsGlobal.h"

#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "base/DelphiDateTime.h"

#include <QList>

#include <optional>

namespace Diary {

// What a left press on a timeline object may start.
enum class TimeLineGesture { None, Move, ResizeTop, ResizeBottom };

// The gesture a left press starts on `event`: only with rights 2 and above (or -1), never
// on another user's private event; an activity moves and resizes at either edge, other
// types resize only at an edge that is the event's real start or end and never move.
ORV_COMPONENTS_EXPORT TimeLineGesture pressGesture(const TTimelineEvent &event, int listRights, bool othersPrivate,
                                                   bool nearTop, bool nearBottom);

// The copy an event dropped on a cell starting at `cellStart` is moved to; nullopt when the
// drop is refused (a repeated event, or one shared by more than one user). Activities and
// multi-day events keep their length; the other types become an activity of
// `defaultDuration` days.
ORV_COMPONENTS_EXPORT std::optional<TTimelineEvent> droppedCopy(const TTimelineEvent &event, Orv::TDateTime cellStart,
                                                                double defaultDuration);

// A stretch of a diary list's range, both ends inclusive: `to` is the end of its last day.
struct ORV_COMPONENTS_EXPORT DiaryPeriod
{
    Orv::TDateTime from = 0;
    Orv::TDateTime to = 0;
    // Whether the whole of [start, end] lies in the period.
    bool holds(Orv::TDateTime start, Orv::TDateTime end) const { return start >= from && end <= to; }
    bool contains(Orv::TDateTime time) const { return holds(time, time); }
};

// The period nodes of the event tree for a list: the whole range for a day list, one node
// per day for week, month and user-defined lists, one per month of ListFrom's year for a
// year list. Each ends at the end of its last day, so a day list's node holds that day's
// events.
ORV_COMPONENTS_EXPORT QList<DiaryPeriod> treePeriods(ListInterval interval, Orv::TDateTime listFrom,
                                                     qint64 listDuration);

// The range in which an event dropped on the event folder keeps its date: the list's days,
// or ListFrom's day alone in single-day mode, up to the end of the last day.
ORV_COMPONENTS_EXPORT DiaryPeriod folderDropRange(Orv::TDateTime listFrom, qint64 listDuration, bool singleDayMode);

} // namespace Diary
