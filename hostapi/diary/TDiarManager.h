#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/diary/TListEvents.h"
#include "hostapi/diary/TSearchEvents.h"
#include "hostapi/diary/TTimelineEvent.h"

#include "contactdb/DiaryRepository.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Db {
class Connection;
}

namespace Diary {

class TEventHolders;

// What the diary linker answers for the manager: the dialogs of the component package.
// Each returns whether it did something; an unset one means "not handled".
struct TDiarLinkerCallbacks
{
    std::function<bool(const TTimelineEvent &proposal)> AddEvent;
    std::function<bool(const TTimelineEvent &event)> EditEvent;
    std::function<bool(qint32 key1, qint32 key2, const QString &owner)> EditEventRemote;
    std::function<bool(const TTimelineEvent &event)> DelEvent;
    std::function<bool(const TTimelineEvent &moved)> ChangePosEvent;
    std::function<bool(const TTimelineEvent &event)> PropertyEvent;
    std::function<bool()> Refresh;
    std::function<bool(const TTimelineEvent &event)> EmailToEvent;
    std::function<bool(const TTimelineEvent &event)> PrintEvent;
};

// The host library's diary manager for one diary user: four lists (the main diary list,
// the due alarms, the expired unfinished events, the search result), storing events with
// the viewer's rights, and the timer that rings alarms, ticks the links and reloads the
// lists when another program changed the diary. A change refused for lack of rights
// throws EDiarRefused; database failures throw EOrvDatabaseError and store nothing.
// Owns its lists; does not own the connection. GUI thread only.
class ORV_HOSTCORE_EXPORT TDiarManager : public QObject
{
    Q_OBJECT

public:
    TDiarManager(Db::Connection &connection, const QString &diaryUser, QObject *parent = nullptr);
    ~TDiarManager() override;

    QString DiaryUser() const { return m_user; }
    const Db::DiaryUserSettings &settings() const { return m_settings; }
    Db::DiaryRepository &repository() { return m_diary; }
    Db::Connection &connection() const { return m_connection; }
    // The diary user's rights on `owner`'s diary (-1 unrestricted … 4).
    int RightsFor(const QString &owner);

    TListEvents &MainList() const { return *m_main; }
    TListEvents &AlarmList() const { return *m_alarms; }
    TListEvents &ExpiredList() const { return *m_expired; }
    TSearchEvents &SearchList() const { return *m_search; }

    // Fill a list: the main list reads its range of its owner's diary through its filter;
    // the alarm and expired lists keep their results.
    void LoadList(TListEvents &list);
    void LoadSearch(TSearchEvents &list);

    // Stores a new event in the diary of every recipient (SUB_n of its settings, else its
    // Recipient, else its owner) with its pending links. testOnly stores nothing and only
    // answers ConflictFound(). Returns the new key through key1/key2.
    bool AddTimelineEvent(const TTimelineEvent &event, bool testOnly, qint32 &key1, qint32 &key2,
                          TEventHolders *holders = nullptr);
    // Stores an edited copy: ownerScope "" every copy, else that recipient's; for an
    // occurrence of a series, mode 0 this occurrence, 1 the series, 2 this and later, 3 this
    // and earlier ones (a part edited apart becomes an event of its own).
    bool EditTimelineEvent(const TTimelineEvent &event, const QString &ownerScope, int mode, bool testOnly,
                           TEventHolders *holders = nullptr);
    // Whether the last test or store found another timed event (activity, plan, multi-day)
    // overlapping in a recipient's diary.
    bool ConflictFound() const { return m_conflict; }
    void DeleteTimelineEvent(qint32 key1, qint32 key2, qint32 occurrence, const QString &ownerScope, int mode);
    // Moves an occurrence to moved.Start keeping its length; mode as for an edit (the series
    // moves by as many days as the occurrence).
    bool ChangePosTimelineEvent(const TTimelineEvent &moved, const QString &ownerScope, int mode);
    // The stored copy in `recipient`'s diary (any copy when empty).
    std::optional<TTimelineEvent> ReadEvent(qint32 key1, qint32 key2, const QString &recipient);

    void ExecuteDone(TListEvents &list, const TTimelineEvent &event, int percent);
    void ExecuteClearAlarm(const TTimelineEvent &event);
    bool ExecuteGoto(qint32 key1, qint32 key2, const QString &recipient, qint32 occurrence, Orv::TDateTime showFrom);
    // Fills the expired list: unfinished events of the diary user whose end passed before
    // `now`, of the types switched on (activities, to-dos, anniversaries, plans, multi-day,
    // timeless tasks), from `days` days back (0: from the beginning).
    void ExecuteExpired(const std::array<bool, 6> &types, int days, Orv::TDateTime now);
    // Rings every alarm due at `now` into the alarm list; returns how many rang.
    int CheckAlarms(Orv::TDateTime now);

    // The linker's requests, forwarded to its callbacks.
    void SetLinker(TDiarLinkerCallbacks callbacks) { m_linker = std::move(callbacks); }
    void ClearLinker() { m_linker = {}; }
    bool ExecuteAddEvent(const TTimelineEvent &proposal);
    bool ExecuteEditEvent(const TTimelineEvent &event);
    bool ExecuteEditEventRemote(qint32 key1, qint32 key2, const QString &owner);
    bool ExecuteDelEvent(const TTimelineEvent &event);
    bool ExecuteChangePos(const TTimelineEvent &moved);
    bool ExecutePropertyEvent(const TTimelineEvent &event);
    bool ExecuteRefresh();
    bool ExecuteEmailToEvent(const TTimelineEvent &event);
    bool ExecutePrintEvent(const TTimelineEvent &event);

    // The clock: every period (the user's refresh setting, in seconds) one Tick().
    void Activate();
    void Deactivate();
    bool isActive() const { return m_clock.isActive(); }
    void SetTimerInterval(int milliseconds) { m_clock.setInterval(milliseconds); }
    int TimerInterval() const { return m_clock.interval(); }
    // One tick at wall time `now`: reload when another program changed the diary, ring the
    // due alarms, tell every link.
    void Tick(Orv::TDateTime now);

Q_SIGNALS:
    void alarmsArrived(int count);

private:
    QStringList recipientsOf(const TTimelineEvent &event) const;
    void requireRights(const QString &diaryOwner, int level);
    void requireChangeRights(const Db::DiaryRow &row, const QString &ownerScope, int level);
    void requireVisible(const Db::DiaryRow &row);
    bool findConflict(const TTimelineEvent &event, const QStringList &recipients, const Db::DiaryKey &own);
    QList<TListEvents *> lists() const;
    void reloadAfterChange();
    void storeLinks(TEventHolders *holders, const Db::DiaryKey &key);

    Db::Connection &m_connection;
    Db::DiaryRepository m_diary;
    QString m_user;
    Db::DiaryUserSettings m_settings;
    std::unique_ptr<TListEvents> m_main;
    std::unique_ptr<TListEvents> m_alarms;
    std::unique_ptr<TListEvents> m_expired;
    std::unique_ptr<TSearchEvents> m_search;
    TDiarLinkerCallbacks m_linker;
    bool m_conflict = false;
    QTimer m_clock;
    qint64 m_dataVersion = -1;
};

} // namespace Diary
