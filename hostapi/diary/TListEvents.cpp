/*
 * Holds a diary list's range settings, rights, filter and records, and passes every change on to
 * the receivers of the links bound to it. Each setter records a 1-based flag in m_pending. While
 * controls are enabled, applyChanges then sends one ExOnChanged with all pending flags and calls
 * Reload, which hands the list to the manager's LoadList. While controls are disabled, flags and a
 * rights change build up until SetEnableControls(true). Links register through addLink and
 * removeLink from TEventLink, and every broadcast goes through forEachReceiver.
 */
#include "hostapi/diary/TListEvents.h"

#include "hostapi/diary/DiaryRights.h"
#include "hostapi/diary/TDiarManager.h"
#include "hostapi/diary/TEventLink.h"

using namespace Qt::StringLiterals;

namespace Diary {

TListEvents::TListEvents(TDiarManager &manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_date(Orv::delphiDate(Orv::delphiNow()))
{
    // Derives the first range from today's date and the Day interval.
    recomputeRange();
}

TListEvents::~TListEvents()
{
    // Clearing each link's pointer here keeps a link that is later unbound or destroyed from
    // calling back into this list.
    for (TEventLink *link : std::as_const(m_links))
        link->m_list = nullptr;
}

void TListEvents::SetListInterval(Diary::ListInterval interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    // Entering User takes the settings' day count; the duration is kept as days minus one and
    // recomputeRange adds the one back, e.g. userDays 7 gives duration 6 and a 7-day range.
    if (interval == Diary::ListInterval::User)
        m_range.duration = m_manager.settings().userDays - 1;
    recomputeRange();
    // Flag 1 marks a change of interval or range shape and flag 2 a change of date, as ExOnChanged
    // reads them.
    changed(1);
}

void TListEvents::SetListDate(const QDate &date)
{
    // Invalid dates are ignored, so the range is always derived from a valid date.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    recomputeRange();
    changed(2);
}

void TListEvents::SetListFrom(Orv::TDateTime from)
{
    if (from == m_range.from)
        return;
    // Setting the start directly does not recompute the range; it holds until the interval or date
    // changes.
    m_range.from = from;
    changed(2);
}

void TListEvents::SetListDuration(qint64 duration)
{
    if (duration == m_range.duration)
        return;
    // A negative duration is stored as 0.
    m_range.duration = std::max<qint64>(duration, 0);
    changed(1);
}

void TListEvents::SetListOwner(const QString &owner)
{
    if (owner == m_owner)
        return;
    m_owner = owner;
    // Receivers may hear ExOnRightsChange here before the ExOnChanged and reload that changed(1)
    // triggers.
    SetListRights(m_manager.RightsFor(owner));
    changed(1);
}

void TListEvents::SetListRights(int rights)
{
    if (rights == m_rights)
        return;
    m_rights = rights;
    // While controls are disabled, the rights notice waits for applyChanges.
    if (!m_enabled) {
        m_rightsPending = true;
        return;
    }
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnRightsChange(); });
}

void TListEvents::SetEnableControls(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Only re-enabling flushes; disabling just starts gathering.
    if (enabled)
        applyChanges();
}

void TListEvents::recomputeRange()
{
    // A user range keeps its length when its date moves.
    m_range = listRange(m_interval, m_date, m_manager.settings().firstDayOfWeek(), int(m_range.duration) + 1);
}

void TListEvents::changed(int flag)
{
    // The flag must be 1..6; it indexes m_pending as flag - 1.
    m_pending[flag - 1] = true;
    if (m_enabled)
        applyChanges();
}

// One changed notification for everything set since the last one, then one reload.
void TListEvents::applyChanges()
{
    // Pending state is copied and cleared before any receiver is called, so properties set during
    // the calls start a new batch rather than being lost or sent twice.
    const std::array<bool, 6> flags = m_pending;
    const bool rights = m_rightsPending;
    m_pending = {};
    m_rightsPending = false;
    if (rights)
        forEachReceiver([](TEventLinkReceiver *r) { r->ExOnRightsChange(); });
    // A rights change alone notifies the receivers but does not reload.
    if (std::none_of(flags.cbegin(), flags.cend(), [](bool flag) { return flag; }))
        return;
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnChanged(flags); });
    Reload();
}

QString TListEvents::identity(const TTimelineEvent &event)
{
    // E.g. Key1 12, Key2 3 and Occurrence 1 give "12-3-1-" followed by the recipient.
    return u"%1-%2-%3-%4"_s.arg(event.Key1).arg(event.Key2).arg(event.Occurrence).arg(event.Recipient);
}

qsizetype TListEvents::IndexOfEvent(const QString &identityText) const
{
    // Linear scan comparing identity texts ignoring case; returns -1 when no record matches.
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        if (identity(m_events.at(i)).compare(identityText, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TListEvents::isHidden(const TTimelineEvent &event) const
{
    return Diary::isHidden(event, m_rights, m_owner, m_manager.DiaryUser());
}

void TListEvents::Reload()
{
    m_manager.LoadList(*this);
}

void TListEvents::RefreshEventsLink(TEventLink *link)
{
    // A null or disabled link receives nothing.
    TEventLinkReceiver *receiver = link ? link->activeReceiver() : nullptr;
    if (!receiver)
        return;
    receiver->ExOnClearEvents();
    receiver->ExOnBeginUpdate();
    for (const TTimelineEvent &event : std::as_const(m_events))
        receiver->ExOnAddEvent(event);
    receiver->ExOnEndUpdate();
}

void TListEvents::ListInvalidateEvent(qint32 key1, qint32 key2)
{
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnInvalidateEvent(key1, key2); });
}

void TListEvents::setEvents(const QList<TTimelineEvent> &events)
{
    // clearEvents empties the list and sends ExOnClearEvents first, so receivers hear clear,
    // begin, each add, then end.
    clearEvents();
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnBeginUpdate(); });
    m_events = events;
    // Each record goes to every receiver before the next record is sent.
    for (const TTimelineEvent &event : std::as_const(m_events))
        forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnAddEvent(event); });
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnEndUpdate(); });
}

void TListEvents::clearEvents()
{
    m_events.clear();
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnClearEvents(); });
}

void TListEvents::appendEvent(const TTimelineEvent &event)
{
    m_events.append(event);
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnAddEvent(event); });
}

void TListEvents::notifyDelete(qint32 key1, qint32 key2, qint32 occurrence, const QString &owner, int mode)
{
    // Records are removed before receivers hear, so a receiver reading events() during
    // ExOnDeleteEvent already sees the list without them.
    m_events.removeIf(
        [&](const TTimelineEvent &event) { return matchesDelete(event, key1, key2, occurrence, owner, mode); });
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnDeleteEvent(key1, key2, occurrence, owner, mode); });
}

void TListEvents::notifyDone(qint32 key1, qint32 key2, const QString &owner, int percent)
{
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnDoneEvent(key1, key2, owner, percent); });
}

void TListEvents::notifyClearAlarm(qint32 key1, qint32 key2, const QString &owner)
{
    forEachReceiver([&](TEventLinkReceiver *r) { r->ExOnClearAlarmEvent(key1, key2, owner); });
}

void TListEvents::notifyTick()
{
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnTick(); });
}

void TListEvents::notifyShowIt()
{
    forEachReceiver([](TEventLinkReceiver *r) { r->ExOnShowIt(); });
}

bool TListEvents::notifySelect(Orv::TDateTime date, qint32 key1, qint32 key2, qint32 occurrence)
{
    bool found = false;
    // Every receiver is asked even after one answers true; the result is true when any of them has
    // the event.
    forEachReceiver([&](TEventLinkReceiver *r) { found = r->ExOnSelectEvent(date, key1, key2, occurrence) || found; });
    return found;
}

bool TListEvents::notifyApplicationRequest(int request)
{
    bool handled = false;
    forEachReceiver([&](TEventLinkReceiver *r) {
        // Once one receiver performs the request, later receivers are not asked.
        if (!handled)
            handled = r->ExOnApplicationRequest(request);
    });
    return handled;
}

void TListEvents::addLink(TEventLink *link)
{
    // Duplicate adds are ignored, so each link is notified once per broadcast.
    if (!m_links.contains(link))
        m_links.append(link);
}

void TListEvents::removeLink(TEventLink *link)
{
    m_links.removeAll(link);
}

// A receiver may unbind its link while it is told something: walk a copy.
template<typename Call>
void TListEvents::forEachReceiver(Call call)
{
    const QList<TEventLink *> links = m_links;
    for (TEventLink *link : links) {
        // Skips links that an earlier receiver removed during this walk; links added during it are
        // reached from the next broadcast on.
        if (!m_links.contains(link))
            continue;
        if (TEventLinkReceiver *receiver = link->activeReceiver())
            call(receiver);
    }
}

} // namespace Diary
