/*
 * Computes an event's alarm time once, from its settings, and then answers for each occurrence
 * state whether a tick should deliver the alarm.
 */
#include "hostapi/diary/EventAlarm.h"

#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

using namespace Qt::StringLiterals;

namespace Diary {

EventAlarm::EventAlarm(const TTimelineEvent &event)
{
    const bool withTimes = event.type() == EventType::Activity || event.type() == EventType::MultiDay;
    const int firstOffered = withTimes ? int(Unit::Minutes) : int(Unit::Days);
    // The unit is the first offered unit plus ABV, clamped. ABV 1 on a day-based type gives
    // Months, and a negative ABV gives the first offered unit.
    m_unit = Unit(std::clamp(firstOffered + event.intSetting(u"ABV"_s), firstOffered, int(Unit::Months)));
    m_repeat = std::max(0, event.intSetting(u"ART"_s));
    m_active = event.Alarm && event.DonePercent < 100;

    Orv::TDateTime base = event.Start;
    m_end = event.end();
    if (event.type() == EventType::NewToDo) {
        base = event.ShowTo != 0 ? event.ShowTo : event.ShowFrom;
        m_end = Orv::endOfDay(base);
        if (base == 0)
            return;
    }
    m_due = add(base, m_unit, -std::max(0, event.intSetting(u"ABT"_s)));
}

Orv::TDateTime EventAlarm::add(Orv::TDateTime value, Unit unit, int amount)
{
    switch (unit) {
    case Unit::Minutes:
        // One day is 1.0, so 30 minutes add 30/1440 of a day.
        return value + amount / 1440.0;
    case Unit::Hours:
        return value + amount / 24.0;
    case Unit::Days:
        return value + amount;
    case Unit::Months:
        return Orv::incMonth(value, amount);
    }
    return value;
}

bool EventAlarm::isDue(const Db::OccurrenceState &state, Orv::TDateTime now) const
{
    if (!m_active || !m_due || state.alarmCleared || state.donePercent.value_or(0) >= 100 || now < *m_due)
        return false;
    if (state.deliveries == 0)
        return true;
    // Repeats stop at the event's end. With ART 10 in minutes and the last delivery at 9:00, the
    // first tick from 9:10 on rings again.
    return m_repeat > 0 && now <= m_end && now >= add(state.lastDelivery, m_unit, m_repeat);
}

} // namespace Diary
