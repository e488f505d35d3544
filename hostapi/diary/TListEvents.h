#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TFilterEvent.h"
#include "hostapi/diary/TTimelineEvent.h"

#include <QDate>
#include <QList>
#include <QObject>

namespace Diary {

class TDiarManager;
class TEventLink;

// A diary list: the records of one owner's diary over a range (ListFrom, ListDuration) that
// the interval (day, week, month, year, user range) cuts around ListDate, with the viewer's
// ListRights on that diary, and the links of the components bound to it. The manager fills
// it and makes it notify; property changes made between SetEnableControls(false) and
// SetEnableControls(true) give one changed notification and one reload. A record is known by
// its identity text "Key1-Key2-Occurrence-Recipient". GUI thread only.
class ORV_HOSTCORE_EXPORT TListEvents : public QObject
{
    Q_OBJECT

public:
    explicit TListEvents(TDiarManager &manager, QObject *parent = nullptr);
    ~TListEvents() override;

    TDiarManager &manager() const { return m_manager; }

    Diary::ListInterval ListInterval() const { return m_interval; }
    QDate ListDate() const { return m_date; }
    Orv::TDateTime ListFrom() const { return m_range.from; }
    qint64 ListDuration() const { return m_range.duration; }
    ListRange range() const { return m_range; }
    QString ListOwner() const { return m_owner; }
    int ListRights() const { return m_rights; }
    bool EnableControls() const { return m_enabled; }

    void SetListInterval(Diary::ListInterval interval);
    void SetListDate(const QDate &date);
    void SetListFrom(Orv::TDateTime from);
    void SetListDuration(qint64 duration);
    void SetListOwner(const QString &owner); // the rights follow the owner
    void SetListRights(int rights);
    void SetEnableControls(bool enabled);

    TFilterEvent &Filter() { return m_filter; }
    const TFilterEvent &Filter() const { return m_filter; }

    const QList<TTimelineEvent> &events() const { return m_events; }
    static QString identity(const TTimelineEvent &event);
    qsizetype IndexOfEvent(const QString &identity) const;
    // Hidden: no rights on the diary, or another user's private event.
    bool isHidden(const TTimelineEvent &event) const;

    // Reads the range again (result lists keep what they hold) and notifies every link.
    virtual void Reload();
    // Sends the current records to one link only.
    void RefreshEventsLink(TEventLink *link);
    void ListInvalidateEvent(qint32 key1, qint32 key2);

    // The manager's side: new contents and the notifications it makes the links hear.
    void setEvents(const QList<TTimelineEvent> &events);
    void clearEvents();
    void appendEvent(const TTimelineEvent &event);
    void notifyDelete(qint32 key1, qint32 key2, qint32 occurrence, const QString &owner, int mode);
    void notifyDone(qint32 key1, qint32 key2, const QString &owner, int percent);
    void notifyClearAlarm(qint32 key1, qint32 key2, const QString &owner);
    void notifyTick();
    void notifyShowIt();
    bool notifySelect(Orv::TDateTime date, qint32 key1, qint32 key2, qint32 occurrence);
    bool notifyApplicationRequest(int request);

private:
    friend class TEventLink;
    void addLink(TEventLink *link);
    void removeLink(TEventLink *link);
    void recomputeRange();
    void changed(int flag); // 1-based flag of the changed notification
    void applyChanges();
    template<typename Call>
    void forEachReceiver(Call call);

    TDiarManager &m_manager;
    Diary::ListInterval m_interval = Diary::ListInterval::Day;
    QDate m_date;
    ListRange m_range;
    QString m_owner;
    int m_rights = 0;
    bool m_enabled = true;
    std::array<bool, 6> m_pending{};
    bool m_rightsPending = false;
    TFilterEvent m_filter;
    QList<TTimelineEvent> m_events;
    QList<TEventLink *> m_links;
};

} // namespace Diary
