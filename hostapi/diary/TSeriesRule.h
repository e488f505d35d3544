#pragma once

#include "hostapi/HostCoreGlobal.h"

#include "base/DelphiDateTime.h"

#include <QDate>
#include <QList>

namespace Diary {

class TTimelineEvent;

// One occurrence of a series: its number counted from the series' first day (1, 2, …)
// and its start, at the wall time of the event's Start.
struct SeriesOccurrence
{
    int number = 0;
    Orv::TDateTime start = 0;
    bool operator==(const SeriesOccurrence &) const = default;
};

// The repetition of an event from its EventSettings: RSD first day, RSQ sequence (0 daily,
// 1 weekly, 2 monthly, 3 yearly), REV every n-th, weekdays RMO…RSU, REM day of the month,
// RVL=1 ends at RED (inclusive), otherwise after RCT occurrences. Numbers depend on the
// series alone, never on the range asked for, and every occurrence is found without
// walking the days before it. Settings an editor would refuse are read so that the series
// still shows and can be deleted: a count below 1 gives one occurrence, every n-th below 1
// counts as 1, a week with no day chosen repeats on the first day's weekday.
class ORV_HOSTCORE_EXPORT TSeriesRule
{
public:
    enum class Sequence { Daily, Weekly, Monthly, Yearly };

    explicit TSeriesRule(const TTimelineEvent &event);

    // Occurrences that touch [from, to]; weeks start on `firstDay` (the diary user's).
    QList<SeriesOccurrence> occurrences(Orv::TDateTime from, Orv::TDateTime to, Qt::DayOfWeek firstDay) const;
    // The end of the last occurrence for either first weekday: a bound for range queries.
    Orv::TDateTime lastEnd() const;
    QDate firstDay() const { return m_first; }
    // The day of occurrence `number` (1, 2, …), whether or not the series still runs then.
    QDate occurrenceDate(int number, Qt::DayOfWeek firstDay) const { return dateOf(number, firstDay); }

private:
    QDate dateOf(int number, Qt::DayOfWeek firstDay) const;
    int numberNear(const QDate &date, Qt::DayOfWeek firstDay) const; // at or before the first occurrence on `date`
    bool isPastEnd(int number, const QDate &date) const;
    int lastNumber(Qt::DayOfWeek firstDay) const;
    QList<int> weekOffsets(Qt::DayOfWeek firstDay) const; // chosen days, as days after the week's start
    int firstWeekCount(Qt::DayOfWeek firstDay) const;

    QDate m_first;
    int m_startMSecs = 0;
    double m_duration = 0;
    Sequence m_sequence = Sequence::Daily;
    int m_every = 1;
    int m_monthDay = 1;
    quint8 m_weekDays = 0; // bit (Qt day − 1)
    bool m_endsByDate = false;
    QDate m_endDate;
    int m_count = 1;
};

} // namespace Diary
