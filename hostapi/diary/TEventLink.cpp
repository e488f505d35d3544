/*
 * Keeps a link registered with at most one list, moving the registration when the list changes and
 * removing it when the link is destroyed.
 */
#include "hostapi/diary/TEventLink.h"

#include "hostapi/diary/TListEvents.h"

namespace Diary {

TEventLinkReceiver::~TEventLinkReceiver() = default;

TEventLink::TEventLink(TEventLinkReceiver *receiver)
    : m_receiver(receiver)
{
}

TEventLink::~TEventLink()
{
    SetListEvents(nullptr);
}

void TEventLink::SetListEvents(TListEvents *list)
{
    if (m_list == list)
        return;
    if (m_list)
        m_list->removeLink(this);
    m_list = list;
    if (m_list)
        m_list->addLink(this);
}

} // namespace Diary
