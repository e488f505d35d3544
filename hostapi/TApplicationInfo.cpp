/*
 * A process-wide refresh bus, created on first use by instance(). Refresh queues the `refreshed`
 * emission, and JumpToSubject emits its request signal at once but queues the application switch.
 * SwitchToProfil emits its signal and then calls PM().SwitchToProfil directly.
 */
#include "hostapi/TApplicationInfo.h"

#include "hostapi/TProfileManager.h"

namespace Host {

TApplicationInfo &TApplicationInfo::instance()
{
    static TApplicationInfo info;
    return info;
}

void TApplicationInfo::Refresh(int code, int param1, int param2)
{
    QMetaObject::invokeMethod(
        this, [this, code, param1, param2] { emit refreshed(code, param1, param2); }, Qt::QueuedConnection);
}

void TApplicationInfo::SwitchToProfil(int number)
{
    emit profilSwitchRequested(number);
    PM().SwitchToProfil(number);
}

void TApplicationInfo::JumpToSubject(int application)
{
    emit subjectJumpRequested(application);
    QMetaObject::invokeMethod(
        this, [application] { PM().setCurrentApplication(application); }, Qt::QueuedConnection);
}

} // namespace Host
