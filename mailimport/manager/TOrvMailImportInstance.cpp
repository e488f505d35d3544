/*
 * Keeps one copy running: the copy that acquires the named lock goes on, while a later copy posts
 * bring-to-front to the first copy's main window instead.
 */
#include "mailimport/manager/TOrvMailImportInstance.h"

#include "mailimport/manager/MailHostMessages.h"

#include "hostapi/HostWindows.h"

#include "platform/ipc/WindowMessages.h"

namespace Mail {

TOrvMailImportInstance::TOrvMailImportInstance()
    : m_lock(MailHostMessages::instanceName())
{
}

bool TOrvMailImportInstance::tryStart()
{
    if (m_lock.tryAcquire())
        return true;
    Ipc::postMessage(MailHostMessages::mainWindowClass(), {Host::MsgBringToFront, 0, 0});
    return false;
}

} // namespace Mail
