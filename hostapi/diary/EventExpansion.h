#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

#include <QList>

#include <optional>

namespace Diary {

enum class ListInterval { Day = 0, Week = 1, Month = 2, Year = 3, User = 4 };

// A list's range: ListFrom and ListDuration (days shown minus one).
struct ListRange
{
    Orv::TDateTime from = 0;
    qint64 duration = 0;
    // The range's last moment. Any duration reaching past the last date a day number can
    // hold (the search passes 2147483647) means "no end".
    Orv::TDateTime to() const;
    bool operator==(const ListRange &) const = default;
};

// The range an interval shows around `date`: the day, its week (starting on `firstDay`),
// month or year, or `userDays` days from it.
ORV_HOSTCORE_EXPORT ListRange listRange(ListInterval interval, const QDate &date, Qt::DayOfWeek firstDay,
                                        int userDays = 2);

// The records a stored copy gives for [from, to]: one per occurrence (numbered from the
// series' first day; 0 when not repeated) and, for types 0 to 4, one per day of it with
// ShowFrom..ShowTo that day's part (the first from Start, the last to the end, a part
// ending at 00:00 belongs to the day before). A new to-do comes whatever the range, as it
// is. Occurrences taken out are skipped; a per-occurrence done percentage or cleared alarm
// replaces the event's. Work is bounded by the occurrences and days inside the range.
ORV_HOSTCORE_EXPORT QList<TTimelineEvent> expandEvent(const Db::DiaryCopy &copy, Orv::TDateTime from, Orv::TDateTime to,
                                                      Qt::DayOfWeek firstDay);

// The first record a copy gives for [from, to] (its first occurrence there that is not taken
// out); nullopt when none. Looks through growing windows, so a long series is not expanded whole.
ORV_HOSTCORE_EXPORT std::optional<TTimelineEvent> firstRecord(const Db::DiaryCopy &copy, Orv::TDateTime from,
                                                              Orv::TDateTime to, Qt::DayOfWeek firstDay);

// The stored copy of an event with the bounds of all its occurrences for range queries.
ORV_HOSTCORE_EXPORT Db::DiaryRow storedRow(const TTimelineEvent &event);

} // namespace Diary
