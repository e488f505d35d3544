#pragma once

#include "components/ComponentsGlobal.h"

#include "hostapi/diary/TTimelineEvent.h"

#include <QRect>

namespace Diary {

// One shown event of the day grid: a light item that the grid paints, not a widget. It
// holds a copy of the list's record and where the layout put it. Owned by the timeline's
// layout (TimeLineLayout); GUI thread only.
struct ORV_COMPONENTS_EXPORT TEventsTimeLineObject
{
    TTimelineEvent Event;
    bool IsFiller = false;
    bool Focused = false;
    bool InCallback = false;
    // The day's column count, this object's column within the day and how many columns it
    // may cover; -1 while not placed.
    int Columns = -1;
    int Column = -1;
    int Span = -1;
    // Where the event lies: the day column (0 = ListFrom) and its first and last row.
    int Day = -1;
    int FirstRow = 0;
    int LastRow = -1;
    // Day fractions of the rows' start and end, for the time bar.
    double SlotStart = 0;
    double SlotEnd = 0;
    // Grid coordinates (row 0 at the top row); empty while not shown.
    QRect Bounds;
    bool Shown = false;

    // Placed in the layout: a column of its day was found for it.
    bool placed() const { return Columns > 0 && Column >= 0 && Span > 0; }
};

} // namespace Diary
