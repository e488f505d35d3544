/*
 * Keeps an event's EventSettings as KEY=value lines and converts the event to and from its stored
 * row. Every lookup finds a key by a case-insensitive match on "KEY=" at the start of a line, so
 * the first matching line wins. Every write passes through oneLine, so a value can never spill
 * onto a new line and be read as another key. fromStored and toStored copy the fields one by one;
 * Occurrence and HaveDetail are carried in neither direction.
 */
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

// Returns the index of the first line that starts with the key followed by '=', ignoring case, or
// -1 when there is none; the '=' in the prefix keeps key "SU" from matching a line "SUC=2".
qsizetype indexOfKey(const QStringList &lines, const QString &key)
{
    const QString prefix = key + u'=';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QString oneLine(QString text)
{
    // Each CR and each LF becomes one blank, so "a\r\nb" turns into "a  b" with two blanks.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString TTimelineEvent::setting(const QString &key) const
{
    const qsizetype index = indexOfKey(m_eventSet, key);
    // key.size() + 1 skips the key and its '='; a missing key gives a null QString.
    return index < 0 ? QString() : m_eventSet.at(index).mid(key.size() + 1);
}

int TTimelineEvent::intSetting(const QString &key, int fallback) const
{
    bool ok = false;
    // Trimmed so that " 3" still parses; an empty, missing or non-numeric value gives the
    // fallback.
    const int value = setting(key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool TTimelineEvent::hasSetting(const QString &key) const
{
    return indexOfKey(m_eventSet, key) >= 0;
}

void TTimelineEvent::setSetting(const QString &key, const QString &value)
{
    // Keys compare ignoring case; an existing line keeps its key as written.
    const qsizetype index = indexOfKey(m_eventSet, key);
    if (index < 0)
        m_eventSet.append(key + u'=' + oneLine(value));
    else
        m_eventSet[index] = m_eventSet.at(index).left(key.size() + 1) + oneLine(value);
}

void TTimelineEvent::setEventSet(const QStringList &lines)
{
    m_eventSet.clear();
    // Incoming lines are flattened too, so a line holding a break stays one entry instead of
    // becoming two.
    for (const QString &line : lines)
        m_eventSet.append(oneLine(line));
}

bool TTimelineEvent::TimeEquals(const TTimelineEvent &other) const
{
    return Start == other.Start && Duration == other.Duration && ShowFrom == other.ShowFrom && ShowTo == other.ShowTo;
}

TTimelineEvent TTimelineEvent::fromStored(const Db::DiaryRow &row)
{
    TTimelineEvent event;
    event.Recipient = row.recipient;
    event.Owner = row.owner;
    event.Key1 = row.key.key1;
    event.Key2 = row.key.key2;
    event.Key3 = row.key3;
    event.EventType = quint8(row.eventType);
    event.Start = row.start;
    event.Duration = row.duration;
    // For every other type, ShowFrom and ShowTo stay 0 here.
    if (event.type() == EventType::NewToDo) {
        event.ShowFrom = row.showFrom;
        event.ShowTo = row.showTo;
    }
    event.Private = row.isPrivate;
    event.Priority = quint8(row.priority);
    event.IconType = quint8(row.iconType);
    event.DonePercent = quint8(row.donePercent);
    event.Repeated = row.repeated;
    event.Alarm = row.alarm;
    event.ModDate = row.modDate;
    event.m_memo = row.memo;
    event.m_eventSet = row.eventSet;
    return event;
}

Db::DiaryRow TTimelineEvent::toStored() const
{
    Db::DiaryRow row;
    // Key1 and Key2 go into row.key together, while Key3 has its own field.
    row.key = {Key1, Key2};
    row.recipient = Recipient;
    row.owner = Owner;
    row.key3 = Key3;
    row.eventType = EventType;
    row.start = Start;
    row.duration = Duration;
    if (type() == EventType::NewToDo) {
        row.showFrom = ShowFrom;
        row.showTo = ShowTo;
    }
    row.isPrivate = Private;
    row.priority = Priority;
    row.iconType = IconType;
    row.donePercent = DonePercent;
    row.repeated = Repeated;
    row.alarm = Alarm;
    row.modDate = ModDate;
    row.memo = m_memo;
    row.eventSet = m_eventSet;
    return row;
}

} // namespace Diary
