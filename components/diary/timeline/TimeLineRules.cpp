/*
 * Holds the timeline's stateless rules: which gesture a press on an event box starts, given the
 * list's rights value and where the press fell, and how an event dropped on a cell is copied. It
 * also sets which date periods a list covers, split per day or per month, and the single range a
 * folder drop spans. Each works only from its arguments and the event's fields.
 */
#include "components/diary/timeline/TimeLineRules.h"

#include <QDate>

#include <cmath>

namespace Diary {

namespace {

// Equal to the millisecond: stored times are sums of day fractions.
bool sameInstant(Orv::TDateTime a, Orv::TDateTime b)
{
    // Day fractions carry binary rounding, so times within half a millisecond of each other count
    // as equal.
    return std::llround((a - b) * 86'400'000.0) == 0;
}

bool mayChange(int listRights)
{
    return listRights == -1 || listRights >= 2;
}

} // namespace

TimeLineGesture pressGesture(const TTimelineEvent &event, int listRights, bool othersPrivate, bool nearTop,
                             bool nearBottom)
{
    if (!mayChange(listRights) || othersPrivate)
        return TimeLineGesture::None;
    const bool activity = event.type() == EventType::Activity;
    // The top edge wins when the press is near both. A non-activity resizes only at an edge where
    // its shown bound equals its own Start or end() to the millisecond, and it is never moved.
    if (nearTop && (activity || sameInstant(event.Start, event.ShowFrom)))
        return TimeLineGesture::ResizeTop;
    if (nearBottom && (activity || sameInstant(event.end(), event.ShowTo)))
        return TimeLineGesture::ResizeBottom;
    return activity && !nearTop && !nearBottom ? TimeLineGesture::Move : TimeLineGesture::None;
}

std::optional<TTimelineEvent> droppedCopy(const TTimelineEvent &event, Orv::TDateTime cellStart, double defaultDuration)
{
    if (event.Repeated || event.intSetting(QStringLiteral("SUC")) > 1)
        return std::nullopt;
    // Activities and multi-day events keep their Duration, ShowFrom and ShowTo; any other type
    // becomes an activity of defaultDuration shown from cellStart.
    TTimelineEvent copy = event;
    copy.Start = cellStart;
    if (event.type() != EventType::Activity && event.type() != EventType::MultiDay) {
        copy.EventType = quint8(EventType::Activity);
        copy.Duration = defaultDuration;
        copy.ShowFrom = cellStart;
        copy.ShowTo = cellStart + defaultDuration;
    }
    return copy;
}

QList<DiaryPeriod> treePeriods(ListInterval interval, Orv::TDateTime listFrom, qint64 listDuration)
{
    const QDate first = Orv::delphiDate(listFrom);
    QList<DiaryPeriod> periods;
    const auto add = [&periods](const QDate &from, const QDate &last) {
        periods.append({Orv::toDelphi(from), Orv::endOfDay(Orv::toDelphi(last))});
    };
    switch (interval) {
    case ListInterval::Day:
        // A negative duration counts as 0; a day list gets one period through the end of its last
        // day, week, month and user lists one per day (listDuration + 1), a year list one per
        // month of listFrom's year.
        add(first, first.addDays(std::max<qint64>(listDuration, 0)));
        break;
    case ListInterval::Week:
    case ListInterval::Month:
    case ListInterval::User:
        for (qint64 day = 0; day <= std::max<qint64>(listDuration, 0); ++day)
            add(first.addDays(day), first.addDays(day));
        break;
    case ListInterval::Year:
        for (int month = 1; month <= 12; ++month) {
            const QDate start(first.year(), month, 1);
            add(start, start.addDays(start.daysInMonth() - 1));
        }
        break;
    }
    return periods;
}

DiaryPeriod folderDropRange(Orv::TDateTime listFrom, qint64 listDuration, bool singleDayMode)
{
    const QDate first = Orv::delphiDate(listFrom);
    const QDate last = singleDayMode ? first : first.addDays(std::max<qint64>(listDuration, 0));
    return {Orv::toDelphi(first), Orv::endOfDay(Orv::toDelphi(last))};
}

} // namespace Diary
