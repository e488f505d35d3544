#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QObject>

namespace Host {

// The refresh bus: plug-ins and components tell the host (and each other) that data
// changed; the host shell and open views subscribe to `refreshed`. Components also ask the
// host through it to switch the profile or the application.
// Delivery is queued: a subscriber may rebuild the very widget whose handler called
// Refresh, so it must not run inside that handler. GUI thread only.
class ORV_HOSTCORE_EXPORT TApplicationInfo : public QObject
{
    Q_OBJECT

public:
    enum RefreshCode {
        RefreshAllData = 210, // after a whole import or group run
    };

    static TApplicationInfo &instance();

    void Refresh(int code, int param1, int param2);

    // Asks the host to make the listed profile of that number the open one. The switch
    // runs from the event loop: it rebuilds the widgets whose handlers ask for it.
    void SwitchToProfil(int number);
    // Asks the host to show that application (TContactApplication); queued likewise.
    void JumpToSubject(int application);

signals:
    void refreshed(int code, int param1, int param2);
    // Told at once, before the queued work runs.
    void profilSwitchRequested(int number);
    void subjectJumpRequested(int application);

private:
    TApplicationInfo() = default;
};

inline TApplicationInfo &ApplicationInfo()
{
    return TApplicationInfo::instance();
}

} // namespace Host
