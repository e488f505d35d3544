/*
 * Turns a stored diary copy into list records, one for each day an occurrence touches inside a
 * window. Repeated events are expanded by their series rule, excluded occurrence numbers are
 * skipped, and each occurrence gets its saved state. firstRecord searches ever wider windows for
 * the earliest record, bounded by the range columns that storedRow writes.
 */
#include "hostapi/diary/EventExpansion.h"

#include "hostapi/diary/TSeriesRule.h"

#include <cmath>

namespace Diary {

namespace {

// The widest range: it is stored for a new to-do and is the cap of ListRange::to.
const Orv::TDateTime FirstDate = Orv::toDelphi(QDate(1, 1, 1));
const Orv::TDateTime LastMoment = Orv::endOfDay(Orv::toDelphi(QDate(9999, 12, 31)));

bool isMidnight(Orv::TDateTime value)
{
    return Orv::delphiMSecsOfDay(value) == 0;
}

// One record per day of an occurrence that lies in [from, to].
void appendDays(QList<TTimelineEvent> &records, const TTimelineEvent &occurrence, Orv::TDateTime from,
                Orv::TDateTime to)
{
    const Orv::TDateTime start = occurrence.Start;
    const Orv::TDateTime end = occurrence.end();
    const QDate firstDay = Orv::delphiDate(start);
    QDate lastDay = Orv::delphiDate(end);
    // An end exactly at midnight after the start belongs to the day before. An event from 10:00 on
    // one day to midnight two days later covers two days, not three.
    if (end > start && isMidnight(end))
        lastDay = lastDay.addDays(-1);
    const QDate rangeFirst = Orv::delphiDate(from);
    const QDate rangeLast = Orv::delphiDate(to);
    // An invalid window date leaves that side at the event's own first or last day.
    const QDate first = rangeFirst.isValid() ? std::max(firstDay, rangeFirst) : firstDay;
    const QDate last = rangeLast.isValid() ? std::min(lastDay, rangeLast) : lastDay;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        TTimelineEvent record = occurrence;
        record.ShowFrom = day == firstDay ? start : Orv::toDelphi(day);
        record.ShowTo = day == lastDay && !(end > start && isMidnight(end)) ? end : Orv::endOfDay(Orv::toDelphi(day));
        // The date clip keeps whole days, so a piece outside the window's times is dropped here. A
        // window starting at 12:00 drops an 08:00 to 10:00 piece on that day.
        if (record.ShowTo >= from && record.ShowFrom <= to)
            records.append(record);
    }
}

} // namespace

Orv::TDateTime ListRange::to() const
{
    // The check comes before the addition, so a huge duration is capped at LastMoment instead of
    // running past it.
    if (duration >= qint64(LastMoment - from))
        return LastMoment;
    return Orv::endOfDay(from + double(duration));
}

ListRange listRange(ListInterval interval, const QDate &date, Qt::DayOfWeek firstDay, int userDays)
{
    switch (interval) {
    case ListInterval::Day:
        return {Orv::toDelphi(date), 0};
    case ListInterval::Week:
        return {Orv::toDelphi(Orv::startOfWeek(date, firstDay)), 6};
    case ListInterval::Month:
        return {Orv::toDelphi(QDate(date.year(), date.month(), 1)), date.daysInMonth() - 1};
    case ListInterval::Year:
        return {Orv::toDelphi(QDate(date.year(), 1, 1)), date.daysInYear() - 1};
    case ListInterval::User:
        break;
    }
    // A user interval lasts at least one day: userDays 3 gives duration 2, and 0 or less gives a
    // single day.
    return {Orv::toDelphi(date), std::max(userDays, 1) - 1};
}

QList<TTimelineEvent> expandEvent(const Db::DiaryCopy &copy, Orv::TDateTime from, Orv::TDateTime to,
                                  Qt::DayOfWeek firstDay)
{
    const TTimelineEvent event = TTimelineEvent::fromStored(copy.row);
    QList<TTimelineEvent> records;
    // A new to-do is a single record, returned whatever the window.
    if (event.type() == EventType::NewToDo) {
        records.append(event);
        return records;
    }
    // Applies the saved done percentage and a cleared alarm of the matching occurrence number. An
    // occurrence with no saved state keeps the event's values.
    const auto withState = [&](TTimelineEvent occurrence) {
        for (const Db::OccurrenceState &state : copy.states) {
            if (state.occurrence == occurrence.Occurrence) {
                if (state.donePercent)
                    occurrence.DonePercent = quint8(*state.donePercent);
                occurrence.Alarm = occurrence.Alarm && !state.alarmCleared;
            }
        }
        return occurrence;
    };
    if (!event.Repeated) {
        appendDays(records, withState(event), from, to);
        return records;
    }
    for (const SeriesOccurrence &found : TSeriesRule(event).occurrences(from, to, firstDay)) {
        const bool excluded = std::any_of(copy.exclusions.cbegin(), copy.exclusions.cend(),
                                          [&](const Db::OccurrenceRange &range) {
                                              return range.contains(found.number);
                                          });
        if (excluded)
            continue;
        TTimelineEvent occurrence = event;
        occurrence.Occurrence = found.number;
        occurrence.Start = found.start;
        appendDays(records, withState(occurrence), from, to);
    }
    return records;
}

std::optional<TTimelineEvent> firstRecord(const Db::DiaryCopy &copy, Orv::TDateTime from, Orv::TDateTime to,
                                          Qt::DayOfWeek firstDay)
{
    Orv::TDateTime windowFrom = std::max(from, copy.row.rangeFrom);
    const Orv::TDateTime last = std::min(to, copy.row.rangeTo);
    // Windows grow to 31, 62, 124 days and so on. A near first occurrence stays cheap to find, and
    // a distant one needs only a few expansions.
    for (double width = 31; windowFrom <= last; width *= 2) {
        const Orv::TDateTime windowTo = std::min(last, windowFrom + width);
        const QList<TTimelineEvent> records = expandEvent(copy, windowFrom, windowTo, firstDay);
        if (!records.isEmpty())
            return records.first();
        if (copy.row.eventType == int(EventType::NewToDo) || windowTo >= last)
            break;
        windowFrom = windowTo;
    }
    return std::nullopt;
}

Db::DiaryRow storedRow(const TTimelineEvent &event)
{
    Db::DiaryRow row = event.toStored();
    if (event.type() == EventType::NewToDo) {
        row.rangeFrom = FirstDate;
        row.rangeTo = LastMoment;
    } else if (event.Repeated) {
        const TSeriesRule rule(event);
        // The series may begin before Start. Its first day takes Start's time of day, and the
        // earlier of the two opens the range.
        row.rangeFrom = std::min(event.Start, Orv::toDelphi(rule.firstDay(), Orv::delphiMSecsOfDay(event.Start)));
        row.rangeTo = rule.lastEnd();
    } else {
        row.rangeFrom = event.Start;
        row.rangeTo = event.end();
    }
    return row;
}

} // namespace Diary
