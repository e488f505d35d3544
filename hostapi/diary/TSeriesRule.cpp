/*
 * Reads a repeating event's series settings into a rule and computes its occurrences. dateOf maps
 * a 1-based occurrence number to its date, and numberNear gives a starting number near a date.
 * occurrences walks forward from that number to collect the starts that overlap a time window.
 * lastNumber and lastEnd find where a series stops, by count or by end date. Weekly results depend
 * on the first day of the week that the caller passes.
 */
#include "hostapi/diary/TSeriesRule.h"

#include "hostapi/diary/TTimelineEvent.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

// Whole-day dates are stored as date-time numbers in text ("45658" or "45658.0").
QDate settingDate(const TTimelineEvent &event, const QString &key)
{
    bool ok = false;
    const double value = event.setting(key).trimmed().toDouble(&ok);
    // The fraction is dropped so a date-time value maps to its day; a missing or unreadable
    // setting gives an invalid date.
    return ok ? Orv::delphiDate(std::floor(value)) : QDate();
}

QDate dayInMonth(int year, int month, int day)
{
    // Clamps the day to the month's length, e.g. day 31 in April gives April 30.
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

int monthIndex(const QDate &date)
{
    // Counts months continuously so month arithmetic crosses years, e.g. January 2024 gives 24288.
    return date.year() * 12 + date.month() - 1;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds toward minus infinity, unlike /, e.g. floorDiv(-1, 7) is -1 where -1 / 7 is 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TSeriesRule::TSeriesRule(const TTimelineEvent &event)
{
    m_first = settingDate(event, u"RSD"_s);
    // Without a readable RSD setting the series starts on the event's own start date.
    if (!m_first.isValid())
        m_first = Orv::delphiDate(event.Start);
    m_startMSecs = Orv::delphiMSecsOfDay(event.Start);
    m_duration = std::max(0.0, event.Duration);
    // Out-of-range RSQ values are clamped into 0..3.
    m_sequence = Sequence(std::clamp(event.intSetting(u"RSQ"_s), 0, 3));
    // The interval is at least 1, so each step moves forward in time.
    m_every = std::max(1, event.intSetting(u"REV"_s, 1));
    m_monthDay = std::clamp(event.intSetting(u"REM"_s, m_first.day()), 1, 31);
    const QString dayKeys[] = {u"RMO"_s, u"RTU"_s, u"RWE"_s, u"RTH"_s, u"RFR"_s, u"RSA"_s, u"RSU"_s};
    for (int day = 0; day < 7; ++day) {
        // Bit 0 is Monday and bit 6 Sunday, Qt's dayOfWeek minus one.
        if (event.intSetting(dayKeys[day]) == 1)
            m_weekDays |= quint8(1u << day);
    }
    // With no day chosen, the series repeats on the weekday of its first date.
    if (m_weekDays == 0)
        m_weekDays = quint8(1u << (m_first.dayOfWeek() - 1));
    m_endDate = settingDate(event, u"RED"_s);
    // The end date counts only when RVL is 1 and RED is readable; otherwise the series ends after
    // RCT occurrences.
    m_endsByDate = event.intSetting(u"RVL"_s) == 1 && m_endDate.isValid();
    m_count = std::max(1, event.intSetting(u"RCT"_s, 1));
}

QList<int> TSeriesRule::weekOffsets(Qt::DayOfWeek firstDay) const
{
    QList<int> offsets;
    for (int offset = 0; offset < 7; ++offset) {
        // Offset 0 is firstDay, e.g. with firstDay Sunday (7), offset 1 gives (7 - 1 + 1) % 7 + 1
        // = 1, Monday.
        const int qtDay = (int(firstDay) - 1 + offset) % 7 + 1;
        if (m_weekDays & (1u << (qtDay - 1)))
            offsets << offset;
    }
    return offsets;
}

// Chosen days of the first week that do not lie before the series' first day.
int TSeriesRule::firstWeekCount(Qt::DayOfWeek firstDay) const
{
    const QDate weekStart = Orv::startOfWeek(m_first, firstDay);
    int count = 0;
    // Each chosen day on or after the first date adds 1, e.g. first date Wednesday, weeks starting
    // Monday and Mon/Wed/Fri chosen give 2.
    for (int offset : weekOffsets(firstDay))
        count += weekStart.addDays(offset) >= m_first;
    return count;
}

QDate TSeriesRule::dateOf(int number, Qt::DayOfWeek firstDay) const
{
    const int step = number - 1;
    switch (m_sequence) {
    case Sequence::Daily:
        return m_first.addDays(qint64(step) * m_every);
    case Sequence::Weekly: {
        const QList<int> offsets = weekOffsets(firstDay);
        const QDate weekStart = Orv::startOfWeek(m_first, firstDay);
        const int inFirstWeek = firstWeekCount(firstDay);
        // First-week numbers take the last inFirstWeek offsets, the days not before m_first, e.g.
        // offsets {0,2,4} and inFirstWeek 2 map number 1 to offset 2 and number 2 to offset 4.
        if (number <= inFirstWeek)
            return weekStart.addDays(offsets.at(offsets.size() - inFirstWeek + step));
        // Later numbers fill whole weeks, the first of them m_every weeks after weekStart, e.g.
        // with offsets {0,2,4} and inFirstWeek 2, number 3 gives later 0, week 1 and date
        // weekStart + 7 * m_every.
        const int later = number - inFirstWeek - 1;
        const qint64 week = 1 + later / offsets.size();
        return weekStart.addDays(week * 7 * m_every + offsets.at(later % offsets.size()));
    }
    case Sequence::Monthly: {
        // Adds one month when the chosen day falls before the first date in its month, so a series
        // first dated January 20 with REM 10 starts on February 10.
        const int month = monthIndex(m_first) + (dayInMonth(m_first.year(), m_first.month(), m_monthDay) < m_first)
                          + step * m_every;
        return dayInMonth(month / 12, month % 12 + 1, m_monthDay);
    }
    case Sequence::Yearly:
        // Keeps the first date's month and day; February 29 falls back to February 28 in other
        // years.
        return dayInMonth(m_first.year() + step * m_every, m_first.month(), m_first.day());
    }
    return {};
}

int TSeriesRule::numberNear(const QDate &date, Qt::DayOfWeek firstDay) const
{
    qint64 steps = 0;
    switch (m_sequence) {
    case Sequence::Daily:
        // A date before m_first gives a step of 0 or less, which the final clamp turns into number
        // 1.
        steps = floorDiv(m_first.daysTo(date), m_every);
        break;
    case Sequence::Weekly: {
        // Week 0 or earlier means the first week, number 1; otherwise the result is the first
        // number in that interval, after all first-week days and the full weeks between.
        const qint64 week = floorDiv(Orv::startOfWeek(m_first, firstDay).daysTo(date), 7 * qint64(m_every));
        if (week <= 0)
            return 1;
        steps = firstWeekCount(firstDay) + (week - 1) * weekOffsets(firstDay).size();
        break;
    }
    case Sequence::Monthly:
        // Subtracting one step puts the start one step earlier, which also covers a first
        // occurrence moved a month later.
        steps = floorDiv(monthIndex(date) - monthIndex(m_first), m_every) - 1;
        break;
    case Sequence::Yearly:
        steps = floorDiv(date.year() - m_first.year(), m_every) - 1;
        break;
    }
    // The result is kept between 1 and the int maximum.
    return int(std::clamp<qint64>(steps + 1, 1, std::numeric_limits<int>::max()));
}

// The first occurrence always counts: a series ending before it starts still shows once
// and can be deleted.
bool TSeriesRule::isPastEnd(int number, const QDate &date) const
{
    return !date.isValid() || (number > 1 && (m_endsByDate ? date > m_endDate : number > m_count));
}

QList<SeriesOccurrence> TSeriesRule::occurrences(Orv::TDateTime from, Orv::TDateTime to, Qt::DayOfWeek firstDay) const
{
    QList<SeriesOccurrence> found;
    if (!m_first.isValid())
        return found;
    // Start early enough for an occurrence that began before `from` and still lasts.
    const QDate earliest = Orv::delphiDate(from - m_duration - 1);
    const QDate last = Orv::delphiDate(to);
    // Without a valid earliest date the walk starts at occurrence 1.
    for (int number = earliest.isValid() ? numberNear(earliest, firstDay) : 1;; ++number) {
        const QDate date = dateOf(number, firstDay);
        // The walk stops at the series end or at the first date after the day of `to`; dates
        // inside are then checked against exact times.
        if (isPastEnd(number, date) || (last.isValid() && date > last))
            break;
        const Orv::TDateTime start = Orv::toDelphi(date, m_startMSecs);
        // Keeps occurrences whose span from start to start plus duration overlaps from..to.
        if (date >= m_first && start <= to && start + m_duration >= from)
            found.append({number, start});
    }
    return found;
}

int TSeriesRule::lastNumber(Qt::DayOfWeek firstDay) const
{
    // A series ended by count stops at RCT.
    if (!m_endsByDate)
        return m_count;
    // Starts from the number near the end date, steps back while past the end, then forward while
    // the next number still lies within it.
    int number = numberNear(m_endDate, firstDay);
    while (number > 1 && isPastEnd(number, dateOf(number, firstDay)))
        --number;
    while (!isPastEnd(number + 1, dateOf(number + 1, firstDay)))
        ++number;
    return number;
}

Orv::TDateTime TSeriesRule::lastEnd() const
{
    // Starts from the first occurrence's end, so the result is at least that even when no valid
    // last date is found.
    Orv::TDateTime end = Orv::toDelphi(m_first, m_startMSecs) + m_duration;
    // Weekly dates depend on the week's first day, so both Monday and Sunday starts are tried and
    // the later end is kept.
    for (const Qt::DayOfWeek firstDay : {Qt::Monday, Qt::Sunday}) {
        const QDate date = dateOf(lastNumber(firstDay), firstDay);
        if (date.isValid())
            end = std::max(end, Orv::toDelphi(date, m_startMSecs) + m_duration);
    }
    return end;
}

} // namespace Diary
