#pragma once

#include "hostapi/HostCoreGlobal.h"

#include "base/DelphiDateTime.h"

#include <QMetaType>
#include <QStringList>

namespace Db {
struct DiaryRow;
}

namespace Diary {

enum class EventType { Activity = 0, ToDo = 1, Anniversary = 2, Plan = 3, MultiDay = 4, NewToDo = 5 };

// One diary event as the components see it: one recipient's copy, one occurrence of a
// series and, for types 0 to 4, one day of it (ShowFrom..ShowTo). A plain value; the list
// owns its records and hands out copies. Times are wall-clock day numbers.
class ORV_HOSTCORE_EXPORT TTimelineEvent
{
public:
    QString Recipient; // the user in whose diary this copy lies (21 characters)
    QString Owner;     // the user who owns the event (25 characters)
    qint32 Key1 = 0;
    qint32 Key2 = 0;
    qint32 Occurrence = 0; // 1, 2, … within a series counted from its start; 0 when not repeated
    qint32 Key3 = 0;
    Orv::TDateTime Start = 0;
    double Duration = 0; // days; Start + Duration is the end
    Orv::TDateTime ShowFrom = 0;
    Orv::TDateTime ShowTo = 0;
    bool Private = false;
    quint8 Priority = 3; // 0 high, 1 medium, 2 low, 3 not given
    quint8 IconType = 0;
    quint8 DonePercent = 0;
    quint8 EventType = 0; // Diary::EventType
    bool Repeated = false;
    bool Alarm = false;
    bool HaveDetail = false;
    Orv::TDateTime ModDate = 0; // last change of the event or of its links

    const QStringList &GetMemo() const { return m_memo; }
    void SetMemo(const QStringList &lines) { m_memo = lines; }
    const QStringList &GetEventSet() const { return m_eventSet; }

    // EventSettings, KEY=value lines. A value keeps to its line: line breaks become blanks.
    QString setting(const QString &key) const;
    int intSetting(const QString &key, int fallback = 0) const;
    bool hasSetting(const QString &key) const;
    void setSetting(const QString &key, const QString &value);
    void setSetting(const QString &key, int value) { setSetting(key, QString::number(value)); }
    void setEventSet(const QStringList &lines);

    Orv::TDateTime end() const { return Start + Duration; }
    Diary::EventType type() const { return Diary::EventType(EventType); }
    // Same time: start, duration and the shown part. An edit that keeps it needs no conflict test.
    bool TimeEquals(const TTimelineEvent &other) const;
    bool operator==(const TTimelineEvent &other) const = default;

    // The stored copy and back. ShowFrom/ShowTo are stored only for the new to-do; the
    // others derive them when the list expands the event.
    static TTimelineEvent fromStored(const Db::DiaryRow &row);
    Db::DiaryRow toStored() const;

private:
    QStringList m_memo;
    QStringList m_eventSet;
};

} // namespace Diary

Q_DECLARE_METATYPE(Diary::TTimelineEvent)
