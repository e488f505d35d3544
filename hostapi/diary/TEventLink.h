#pragma once

#include "hostapi/HostCoreGlobal.h"

#include "base/DelphiDateTime.h"

#include <QPointer>

#include <array>
#include <QString>

namespace Diary {

class TListEvents;
class TTimelineEvent;

// What a diary component hears from the list it is bound to. Every handler does nothing
// unless the component overrides it; records are the list's own, valid during the call.
class ORV_HOSTCORE_EXPORT TEventLinkReceiver
{
public:
    virtual ~TEventLinkReceiver();

    virtual void ExOnBeginUpdate() {}
    virtual void ExOnEndUpdate() {}
    virtual void ExOnClearEvents() {}
    virtual void ExOnAddEvent(const TTimelineEvent &) {}
    // Mode 0 this copy, 1 all copies, 2 this and later, 3 this and earlier occurrences.
    virtual void ExOnDeleteEvent(qint32 /*key1*/, qint32 /*key2*/, qint32 /*occurrence*/, const QString & /*owner*/,
                                 int /*mode*/)
    {
    }
    virtual void ExOnDoneEvent(qint32 /*key1*/, qint32 /*key2*/, const QString & /*owner*/, int /*percent*/) {}
    virtual void ExOnClearAlarmEvent(qint32 /*key1*/, qint32 /*key2*/, const QString & /*owner*/) {}
    // Flags: 1st the interval or range shape, 2nd the date, 5th and 6th the look of events.
    virtual void ExOnChanged(const std::array<bool, 6> & /*flags*/) {}
    virtual void ExOnRightsChange() {}
    // Bring the event into view; answer whether this component has it.
    virtual bool ExOnSelectEvent(Orv::TDateTime /*date*/, qint32 /*key1*/, qint32 /*key2*/, qint32 /*occurrence*/)
    {
        return false;
    }
    virtual void ExOnInvalidateEvent(qint32 /*key1*/, qint32 /*key2*/) {}
    virtual void ExOnTick() {}
    virtual void ExOnShowIt() {}
    // Request 1 add, 2 delete, 3 edit, 4 properties; answer whether it was performed.
    virtual bool ExOnApplicationRequest(int /*request*/) { return false; }
};

// Binds one component to a diary list. The component creates the link, names itself as
// receiver and sets the list; a disabled link hears nothing. The link does not own the
// receiver or the list; it leaves the list when either goes. GUI thread only.
class ORV_HOSTCORE_EXPORT TEventLink
{
public:
    explicit TEventLink(TEventLinkReceiver *receiver);
    ~TEventLink();
    TEventLink(const TEventLink &) = delete;
    TEventLink &operator=(const TEventLink &) = delete;

    TListEvents *ListEvents() const { return m_list; }
    void SetListEvents(TListEvents *list);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The receiver while enabled, else nothing: what the list calls.
    TEventLinkReceiver *activeReceiver() const { return m_enabled ? m_receiver : nullptr; }

private:
    friend class TListEvents;
    TEventLinkReceiver *m_receiver;
    QPointer<TListEvents> m_list;
    bool m_enabled = true;
};

} // namespace Diary
