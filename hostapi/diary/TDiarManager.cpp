/*
 * Runs one diary user's lists and event stores over a DiaryRepository. Loading takes each stored
 * copy in a range and expands it with expandEvent into records, then filters and sorts them.
 * Adding, editing and deleting first check rights and visibility, test for conflicts, and then
 * write in one transaction together with the pending links. Afterwards the main list is reloaded
 * and the data version is remembered, which Tick compares on each timer tick before it rings
 * alarms. The alarm and expired lists are filled only by CheckAlarms and ExecuteExpired, and the
 * Execute* linker requests only forward to the callbacks set by SetLinker.
 */
#include "hostapi/diary/TDiarManager.h"

#include "hostapi/HostTexts.h"
#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/EventAlarm.h"
#include "hostapi/diary/EventExpansion.h"
#include "hostapi/diary/TEventHolders.h"
#include "hostapi/diary/TSeriesRule.h"

#include "contactdb/Connection.h"
#include "contactdb/HostQueries.h"

#include "base/Clock.h"

#include <QSet>

#include <limits>

using namespace Qt::StringLiterals;

namespace Diary {

namespace {

// The setting names that make up a series rule; partOfSeries removes them to turn one occurrence
// into a plain event.
const QStringList SeriesKeys = {u"RSD"_s, u"RED"_s, u"RCT"_s, u"RVL"_s, u"RSQ"_s, u"REV"_s, u"REM"_s,
                                u"RMO"_s, u"RTU"_s, u"RWE"_s, u"RTH"_s, u"RFR"_s, u"RSA"_s, u"RSU"_s};

// Activities, plans and multi-day activities hold time that another event can take.
bool isTimed(int eventType)
{
    return eventType == int(EventType::Activity) || eventType == int(EventType::Plan)
           || eventType == int(EventType::MultiDay);
}

bool earlier(const TTimelineEvent &a, const TTimelineEvent &b)
{
    // Key1, Key2 and Occurrence break ties between equal ShowFrom values so the order does not
    // depend on how the rows were loaded.
    return std::tie(a.ShowFrom, a.Key1, a.Key2, a.Occurrence) < std::tie(b.ShowFrom, b.Key1, b.Key2, b.Occurrence);
}

QString dayText(Orv::TDateTime value)
{
    // The whole day number written with no decimals, the form stored in RSD and RED.
    return QString::number(Orv::delphiTrunc(value), 'f', 0);
}

// One record per occurrence: the first day part of a multi-day occurrence stands for it.
QList<TTimelineEvent> perOccurrence(const QList<TTimelineEvent> &records)
{
    QList<TTimelineEvent> result;
    QSet<QString> seen;
    for (const TTimelineEvent &record : records) {
        // The first record seen for an identity wins, so the input order decides which day part is
        // kept.
        if (!seen.contains(TListEvents::identity(record))) {
            seen.insert(TListEvents::identity(record));
            result << record;
        }
    }
    return result;
}

Db::OccurrenceState stateOf(const Db::DiaryCopy &copy, int occurrence)
{
    for (const Db::OccurrenceState &state : copy.states) {
        if (state.occurrence == occurrence)
            return state;
    }
    // An occurrence with no stored state gets this default state.
    return {0, std::nullopt, false, 0, 0};
}

// The part of a series edited apart: the occurrence alone (mode 0), it and the later ones
// (2), or it and the earlier ones (3).
TTimelineEvent partOfSeries(const TTimelineEvent &edited, const TTimelineEvent &stored, int mode)
{
    TTimelineEvent part = edited;
    if (mode == 0) {
        QStringList kept;
        for (const QString &line : edited.GetEventSet()) {
            if (!SeriesKeys.contains(line.section(u'=', 0, 0), Qt::CaseInsensitive))
                kept << line;
        }
        part.setEventSet(kept);
        part.Repeated = false;
    } else if (mode == 2) {
        part.setSetting(u"RSD"_s, dayText(edited.Start));
        // Unless the stored RVL is 1, the repeat count RCT loses the occurrences before the edited
        // one. For example, RCT 10 and occurrence 4 gives 7, and the count never goes below 1.
        if (stored.intSetting(u"RVL"_s) != 1)
            part.setSetting(u"RCT"_s, std::max(1, stored.intSetting(u"RCT"_s, 1) - (edited.Occurrence - 1)));
    } else {
        // Mode 3 ends the new event on the edited occurrence's day.
        part.setSetting(u"RVL"_s, 1);
        part.setSetting(u"RED"_s, dayText(edited.Start));
    }
    // The part is stored as a new event, so it carries no occurrence number.
    part.Occurrence = 0;
    return part;
}

Db::OccurrenceRange takenOut(int mode, int occurrence)
{
    switch (mode) {
    case 2:
        // Mode 2 takes out the occurrence and every later one, and mode 3 takes out occurrences 1
        // through the given one. Any other mode takes out only that occurrence.
        return {occurrence, std::numeric_limits<int>::max()};
    case 3:
        return {1, occurrence};
    default:
        return {occurrence, occurrence};
    }
}

} // namespace

TDiarManager::TDiarManager(Db::Connection &connection, const QString &diaryUser, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_diary(connection)
    , m_user(diaryUser)
    , m_settings(m_diary.userSettings(diaryUser))
{
    // The lists are created here, not in the initializer list, because each needs the finished
    // manager.
    m_main = std::make_unique<TListEvents>(*this);
    m_alarms = std::make_unique<TListEvents>(*this);
    m_expired = std::make_unique<TListEvents>(*this);
    m_search = std::make_unique<TSearchEvents>(*this);
    // Each list gets its owner between SetEnableControls(false) and (true), as ExecuteGoto also
    // does.
    for (TListEvents *list : lists()) {
        list->SetEnableControls(false);
        list->SetListOwner(m_user);
        list->SetEnableControls(true);
    }
    // The refresh setting is in seconds, and QTimer takes milliseconds.
    m_clock.setInterval(m_settings.refreshSeconds * 1000);
    connect(&m_clock, &QTimer::timeout, this, [this] { Tick(Orv::delphiNow()); });
}

TDiarManager::~TDiarManager() = default;

int TDiarManager::RightsFor(const QString &owner)
{
    return listRights(m_user, owner, m_diary.isSupervisor(m_user), m_diary.grantedLevel(m_user, owner));
}

QList<TListEvents *> TDiarManager::lists() const
{
    return {m_main.get(), m_alarms.get(), m_expired.get(), m_search.get()};
}

void TDiarManager::LoadList(TListEvents &list)
{
    if (&list == m_alarms.get() || &list == m_expired.get()) {
        // These lists are re-set to a copy of their own records instead of being read from the
        // database.
        list.setEvents(QList<TTimelineEvent>(list.events()));
        return;
    }
    const ListRange range = list.range();
    const Orv::TDateTime to = range.to();
    QList<TTimelineEvent> records;
    for (const Db::DiaryCopy &copy : m_diary.loadRange(list.ListOwner(), range.from, to)) {
        // expandEvent gives one record per day part, and each part passes the list's filter on its
        // own.
        for (const TTimelineEvent &record : expandEvent(copy, range.from, to, m_settings.firstDayOfWeek())) {
            if (list.Filter().accepts(record, list.isHidden(record)))
                records << record;
        }
    }
    // A stable sort keeps records that compare equal in their expansion order.
    std::stable_sort(records.begin(), records.end(), earlier);
    list.setEvents(records);
}

void TDiarManager::LoadSearch(TSearchEvents &list)
{
    const ListRange range = list.range();
    const Orv::TDateTime to = range.to();
    QList<TTimelineEvent> hits;
    for (const Db::DiaryCopy &copy : m_diary.loadRange(list.ListOwner(), range.from, to)) {
        // Every occurrence shares the text: test it once, before expanding anything.
        const TTimelineEvent stored = TTimelineEvent::fromStored(copy.row);
        if (!matchesSearch(stored, list.SearchText(), list.isHidden(stored)))
            continue;
        // Only the first record inside the range represents each matching event.
        if (const std::optional<TTimelineEvent> first = firstRecord(copy, range.from, to, m_settings.firstDayOfWeek()))
            hits << *first;
    }
    std::stable_sort(hits.begin(), hits.end(), earlier);
    list.setEvents(hits);
}

QStringList TDiarManager::recipientsOf(const TTimelineEvent &event) const
{
    QStringList names;
    const auto add = [&](const QString &name) {
        // Names are trimmed and compared case-insensitively, so duplicates and blank names are
        // dropped.
        if (!name.trimmed().isEmpty() && !names.contains(name.trimmed(), Qt::CaseInsensitive))
            names << name.trimmed();
    };
    const int count = event.intSetting(u"SUC"_s);
    for (int i = 1; i <= count; ++i)
        add(event.setting(u"SUB_%1"_s.arg(i)));
    // The Recipient, or else the Owner, is used only when no SUB_n entry gave a name.
    if (names.isEmpty())
        add(event.Recipient.isEmpty() ? event.Owner : event.Recipient);
    return names;
}

void TDiarManager::requireRights(const QString &diaryOwner, int level)
{
    const int rights = RightsFor(diaryOwner);
    // Rights -1 means unrestricted and always passes; otherwise the rights must reach `level`.
    if (rights != -1 && rights < level)
        throw EDiarRefused(
            Host::_cDiarNoRights.text().arg(diaryOwner),
            u"%1 has rights %2 on the diary of %3, needs %4"_s.arg(m_user).arg(rights).arg(diaryOwner).arg(level));
}

// The owner changes every copy of an own event; others need the level on the diary they
// change (the owner's for all copies) and may not touch what is hidden from them.
void TDiarManager::requireChangeRights(const Db::DiaryRow &row, const QString &ownerScope, int level)
{
    if (row.owner.compare(m_user, Qt::CaseInsensitive) == 0)
        return;
    requireRights(ownerScope.isEmpty() ? row.owner : ownerScope, level);
    requireVisible(row);
}

void TDiarManager::requireVisible(const Db::DiaryRow &row)
{
    // Private events of another owner are refused unless the viewer's rights are unrestricted.
    if (row.isPrivate && RightsFor(row.owner) != -1 && row.owner.compare(m_user, Qt::CaseInsensitive) != 0)
        throw EDiarRefused(Host::_cDiarHiddenEvent.text(), u"private event of %1"_s.arg(row.owner));
}

bool TDiarManager::findConflict(const TTimelineEvent &event, const QStringList &recipients, const Db::DiaryKey &own)
{
    if (!isTimed(event.EventType))
        return false;
    // A series is tested over its first year: far enough for what a user plans at once.
    QList<Orv::TDateTime> starts;
    if (event.Repeated) {
        // The occurrences of a series come from the bounds storedRow computes, capped at 366 days
        // after the first.
        const Db::DiaryRow row = storedRow(event);
        for (const SeriesOccurrence &occurrence :
             TSeriesRule(event).occurrences(row.rangeFrom, std::min(row.rangeTo, row.rangeFrom + 366),
                                            m_settings.firstDayOfWeek()))
            starts << occurrence.start;
    } else {
        starts << event.Start;
    }
    if (starts.isEmpty())
        return false;
    const Orv::TDateTime from = starts.first();
    // The window reaches from the first start to the end of the last occurrence.
    const Orv::TDateTime to = starts.last() + event.Duration;
    for (const QString &recipient : recipients) {
        for (const Db::DiaryCopy &copy : m_diary.loadRange(recipient, from, to)) {
            // The event's own copies are skipped so an edit does not conflict with itself; an add
            // passes an empty key.
            if (copy.row.key == own || !isTimed(copy.row.eventType))
                continue;
            for (const TTimelineEvent &other :
                 perOccurrence(expandEvent(copy, from, to, m_settings.firstDayOfWeek()))) {
                for (const Orv::TDateTime start : starts) {
                    // Overlap uses half-open times, so events that only touch do not conflict. For
                    // example, an event from 10:00 to 11:00 and another starting at 11:00 fails
                    // the first test.
                    if (other.Start < start + event.Duration && start < other.end())
                        return true;
                }
            }
        }
    }
    return false;
}

void TDiarManager::storeLinks(TEventHolders *holders, const Db::DiaryKey &key)
{
    // Without holders, or when Post stores nothing, the event is not touched.
    if (holders && holders->Post(key))
        m_diary.touch(key, Orv::delphiNow());
}

void TDiarManager::reloadAfterChange()
{
    m_main->Reload();
    // The version is read again after the own change, so the next Tick compares against the value
    // that includes it.
    m_dataVersion = m_diary.dataVersion();
}

bool TDiarManager::AddTimelineEvent(const TTimelineEvent &event, bool testOnly, qint32 &key1, qint32 &key2,
                                    TEventHolders *holders)
{
    TTimelineEvent added = event;
    // An event with a blank owner belongs to the diary user.
    if (added.Owner.trimmed().isEmpty())
        added.Owner = m_user;
    // Only the owner, the supervisor or a delegate (level 4) creates events in an owner's name.
    if (added.Owner.compare(m_user, Qt::CaseInsensitive) != 0) {
        const int rights = RightsFor(added.Owner);
        if (rights != -1 && rights < 4)
            throw EDiarRefused(Host::_cDiarNoOwnerRights.text().arg(added.Owner),
                               u"%1 may not act for %2"_s.arg(m_user, added.Owner));
    }
    const QStringList recipients = recipientsOf(added);
    for (const QString &recipient : recipients) {
        // Every recipient must exist as a user before anything is stored.
        if (!Db::HostQueries::findUser(m_connection, recipient))
            throw EDiarRefused(Host::_cDiarNoUser.text().arg(recipient), u"no user %1"_s.arg(recipient));
    }
    // SUC and SUB_n are rewritten from the cleaned list, so the stored copy names exactly the
    // diaries it went to.
    added.setSetting(u"SUC"_s, int(recipients.size()));
    for (int i = 0; i < recipients.size(); ++i)
        added.setSetting(u"SUB_%1"_s.arg(i + 1), recipients.at(i));
    added.ModDate = Orv::delphiNow();
    // The conflict test also runs for testOnly, which returns before anything is stored.
    m_conflict = findConflict(added, recipients, {});
    if (testOnly)
        return true;
    Db::DiaryKey key;
    {
        // The event and its links share one transaction, committed only after both are written.
        Db::Transaction transaction(m_connection);
        key = m_diary.add(storedRow(added), recipients);
        storeLinks(holders, key);
        transaction.commit();
    }
    key1 = key.key1;
    key2 = key.key2;
    reloadAfterChange();
    return true;
}

bool TDiarManager::EditTimelineEvent(const TTimelineEvent &event, const QString &ownerScope, int mode, bool testOnly,
                                     TEventHolders *holders)
{
    const Db::DiaryKey key{event.Key1, event.Key2};
    // An empty ownerScope looks the copy up in the event's Recipient diary.
    const std::optional<Db::DiaryRow> stored = m_diary.find(key, ownerScope.isEmpty() ? event.Recipient : ownerScope);
    if (!stored)
        throw EOrvUserError(Host::_cDiarNoEvent.text(), u"no diary event %1/%2"_s.arg(key.key1).arg(key.key2));
    // Editing needs rights level 2 on the changed diary; the owner needs none.
    requireChangeRights(*stored, ownerScope, 2);
    const QStringList recipients = ownerScope.isEmpty() ? m_diary.recipients(key) : QStringList{ownerScope};
    TTimelineEvent edited = event;
    edited.ModDate = Orv::delphiNow();
    m_conflict = findConflict(edited, recipients, key);
    if (testOnly)
        return true;
    {
        Db::Transaction transaction(m_connection);
        // A plain event, a whole-series edit, or an edit not tied to an occurrence updates the
        // stored copies in place.
        if (!stored->repeated || mode == 1 || event.Occurrence == 0) {
            m_diary.update(storedRow(edited), ownerScope);
        } else {
            // Otherwise the edited occurrences are taken out of the series and stored as a new
            // event with the same recipients.
            m_diary.exclude(key, ownerScope, takenOut(mode, event.Occurrence));
            m_diary.add(storedRow(partOfSeries(edited, TTimelineEvent::fromStored(*stored), mode)), recipients);
        }
        storeLinks(holders, key);
        transaction.commit();
    }
    reloadAfterChange();
    return true;
}

void TDiarManager::DeleteTimelineEvent(qint32 key1, qint32 key2, qint32 occurrence, const QString &ownerScope, int mode)
{
    const Db::DiaryKey key{key1, key2};
    const QStringList copies = m_diary.recipients(key);
    // With no copies left there is nothing to find, and the delete fails as an unknown event.
    const std::optional<Db::DiaryRow> stored = copies.isEmpty()
                                                   ? std::nullopt
                                                   : m_diary.find(key,
                                                                  ownerScope.isEmpty() ? copies.first() : ownerScope);
    if (!stored)
        throw EOrvUserError(Host::_cDiarNoEvent.text(), u"no diary event %1/%2"_s.arg(key1).arg(key2));
    // Deleting needs rights level 3.
    requireChangeRights(*stored, ownerScope, 3);
    // Deleting "this and later" from the first occurrence removes the whole series.
    const bool wholeCopies = !stored->repeated || mode == 1 || (mode == 2 && occurrence <= 1);
    if (wholeCopies)
        m_diary.remove(key, ownerScope);
    else
        m_diary.exclude(key, ownerScope, takenOut(mode, occurrence));
    for (TListEvents *list : lists()) {
        // With a scope, only lists showing that owner's diary are told about the delete.
        if (ownerScope.isEmpty() || list->ListOwner().compare(ownerScope, Qt::CaseInsensitive) == 0)
            list->notifyDelete(key1, key2, occurrence, stored->owner, wholeCopies ? 1 : mode);
    }
    reloadAfterChange();
}

bool TDiarManager::ChangePosTimelineEvent(const TTimelineEvent &moved, const QString &ownerScope, int mode)
{
    const std::optional<Db::DiaryRow> stored = m_diary.find({moved.Key1, moved.Key2},
                                                            ownerScope.isEmpty() ? moved.Recipient : ownerScope);
    TTimelineEvent event = moved;
    // Only a whole-series move of a stored repeated event has its rule dates shifted; other moves
    // are edited as given.
    if (stored && stored->repeated && mode == 1 && moved.Occurrence > 0) {
        // The whole series moves by as many days as the occurrence did.
        const TTimelineEvent series = TTimelineEvent::fromStored(*stored);
        const TSeriesRule rule(series);
        const QDate was = rule.occurrenceDate(moved.Occurrence, m_settings.firstDayOfWeek());
        // For example, an occurrence that fell on day 12 and now starts on day 15 gives a shift of
        // 3, added to the first day. An unknown occurrence date gives 0.
        const qint64 shift = was.isValid() ? was.daysTo(Orv::delphiDate(moved.Start)) : 0;
        event.setSetting(u"RSD"_s, dayText(Orv::toDelphi(rule.firstDay().addDays(shift))));
        if (series.intSetting(u"RVL"_s) == 1 && series.hasSetting(u"RED"_s))
            event.setSetting(u"RED"_s, dayText(series.setting(u"RED"_s).toDouble() + double(shift)));
    }
    // The move goes through EditTimelineEvent, so its rights and conflict checks apply, without
    // holders.
    return EditTimelineEvent(event, ownerScope, mode, false);
}

std::optional<TTimelineEvent> TDiarManager::ReadEvent(qint32 key1, qint32 key2, const QString &recipient)
{
    const Db::DiaryKey key{key1, key2};
    // An empty recipient reads the first copy the repository lists.
    const QString copy = recipient.isEmpty() ? m_diary.recipients(key).value(0) : recipient;
    const std::optional<Db::DiaryRow> row = m_diary.find(key, copy);
    if (!row)
        return std::nullopt;
    return TTimelineEvent::fromStored(*row);
}

void TDiarManager::ExecuteDone(TListEvents &list, const TTimelineEvent &event, int percent)
{
    // Setting a done percentage needs level 2 on the recipient's diary. Values are clamped to
    // 0..100, so 120 stores 100.
    requireRights(event.Recipient, 2);
    const int clamped = std::clamp(percent, 0, 100);
    m_diary.setDonePercent({event.Key1, event.Key2}, event.Recipient, event.Occurrence, clamped);
    for (TListEvents *each : lists())
        each->notifyDone(event.Key1, event.Key2, event.Owner, clamped);
    // reloadAfterChange reloads only the main list, so any other list is reloaded here.
    if (&list != m_main.get())
        list.Reload();
    reloadAfterChange();
}

void TDiarManager::ExecuteClearAlarm(const TTimelineEvent &event)
{
    // No rights are checked here, unlike ExecuteDone.
    m_diary.clearAlarm({event.Key1, event.Key2}, event.Recipient, event.Occurrence);
    for (TListEvents *list : lists())
        list->notifyClearAlarm(event.Key1, event.Key2, event.Owner);
}

bool TDiarManager::ExecuteGoto(qint32 key1, qint32 key2, const QString &recipient, qint32 occurrence,
                               Orv::TDateTime showFrom)
{
    m_main->SetEnableControls(false);
    m_main->SetListOwner(recipient);
    m_main->SetListDate(Orv::delphiDate(showFrom));
    m_main->SetEnableControls(true);
    // The result is notifySelect's answer.
    return m_main->notifySelect(showFrom, key1, key2, occurrence);
}

void TDiarManager::ExecuteExpired(const std::array<bool, 6> &types, int days, Orv::TDateTime now)
{
    // With days 0 or less, the search starts from the first day of year 1.
    const Orv::TDateTime from = days > 0 ? Orv::delphiTrunc(now) - days : Orv::toDelphi(QDate(1, 1, 1));
    QList<TTimelineEvent> expired;
    for (const Db::DiaryCopy &copy : m_diary.loadRange(m_user, from, now)) {
        // Out-of-range types are clamped onto the first or last switch.
        if (!types.at(std::clamp(copy.row.eventType, 0, 5)))
            continue;
        for (const TTimelineEvent &record : perOccurrence(expandEvent(copy, from, now, m_settings.firstDayOfWeek()))) {
            // A timeless task expires with its to-date; without one it never does.
            const Orv::TDateTime end = record.type() == EventType::NewToDo
                                           ? (record.ShowTo != 0 ? Orv::endOfDay(record.ShowTo) : now)
                                           : record.end();
            if (record.DonePercent < 100 && end < now)
                expired << record;
        }
    }
    std::stable_sort(expired.begin(), expired.end(), earlier);
    // The expired list is given rights -1.
    m_expired->SetListRights(-1);
    m_expired->setEvents(expired);
}

int TDiarManager::CheckAlarms(Orv::TDateTime now)
{
    int rang = 0;
    for (const Db::DiaryCopy &copy : m_diary.loadAlarmed(m_user, now)) {
        const TTimelineEvent event = TTimelineEvent::fromStored(copy.row);
        const std::optional<Orv::TDateTime> due = EventAlarm(event).due();
        if (!due)
            continue;
        // Occurrences ringing by now are those starting up to the lead ahead.
        const Orv::TDateTime lead = std::max(0.0, event.Start - *due);
        // The window is [now, now + lead], so it holds the occurrences whose alarm time has come.
        for (TTimelineEvent record : perOccurrence(expandEvent(copy, now, now + lead, m_settings.firstDayOfWeek()))) {
            if (!EventAlarm(record).isDue(stateOf(copy, record.Occurrence), now))
                continue;
            // Each ring is counted in the repository before the record joins the alarm list.
            m_diary.countDelivery(copy.row.key, copy.row.recipient, record.Occurrence, now);
            record.Recipient = copy.row.recipient;
            m_alarms->appendEvent(record);
            ++rang;
        }
    }
    // The alarm list is shown and the signal sent only when something rang.
    if (rang > 0) {
        m_alarms->notifyShowIt();
        Q_EMIT alarmsArrived(rang);
    }
    return rang;
}

bool TDiarManager::ExecuteAddEvent(const TTimelineEvent &proposal)
{
    // An unset callback answers false, as do the forwards below.
    return m_linker.AddEvent && m_linker.AddEvent(proposal);
}

bool TDiarManager::ExecuteEditEvent(const TTimelineEvent &event)
{
    return m_linker.EditEvent && m_linker.EditEvent(event);
}

bool TDiarManager::ExecuteEditEventRemote(qint32 key1, qint32 key2, const QString &owner)
{
    return m_linker.EditEventRemote && m_linker.EditEventRemote(key1, key2, owner);
}

bool TDiarManager::ExecuteDelEvent(const TTimelineEvent &event)
{
    return m_linker.DelEvent && m_linker.DelEvent(event);
}

bool TDiarManager::ExecuteChangePos(const TTimelineEvent &moved)
{
    return m_linker.ChangePosEvent && m_linker.ChangePosEvent(moved);
}

bool TDiarManager::ExecutePropertyEvent(const TTimelineEvent &event)
{
    return m_linker.PropertyEvent && m_linker.PropertyEvent(event);
}

bool TDiarManager::ExecuteRefresh()
{
    return m_linker.Refresh && m_linker.Refresh();
}

bool TDiarManager::ExecuteEmailToEvent(const TTimelineEvent &event)
{
    return m_linker.EmailToEvent && m_linker.EmailToEvent(event);
}

bool TDiarManager::ExecutePrintEvent(const TTimelineEvent &event)
{
    return m_linker.PrintEvent && m_linker.PrintEvent(event);
}

void TDiarManager::Activate()
{
    // The data version taken here lets the first Tick reload only after a change.
    m_dataVersion = m_diary.dataVersion();
    m_clock.start();
}

void TDiarManager::Deactivate()
{
    m_clock.stop();
}

void TDiarManager::Tick(Orv::TDateTime now)
{
    // data_version moves only with other connections' commits: our own stores reload already.
    const qint64 version = m_diary.dataVersion();
    // Before Activate the remembered version is -1, so a Tick then does not reload.
    if (m_dataVersion >= 0 && version != m_dataVersion)
        m_main->Reload();
    m_dataVersion = version;
    CheckAlarms(now);
    for (TListEvents *list : lists())
        list->notifyTick();
}

} // namespace Diary
