#pragma once

#include "hostapi/HostWindows.h"

#include "platform/ipc/WindowMessages.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>

namespace Orv::Test {

// Listens as a program's window (the host's main window unless told otherwise) in a thread
// of its own and records every message, so that a sender in the test's thread that waits
// for the answer is answered at once.
class WindowMessageLog
{
public:
    explicit WindowMessageLog(const QString &windowClass = QLatin1String(Host::ContactMainWindowClass));
    ~WindowMessageLog();
    WindowMessageLog(const WindowMessageLog &) = delete;
    WindowMessageLog &operator=(const WindowMessageLog &) = delete;

    bool listening() const { return m_listening; }
    QList<Ipc::WindowMessage> messages() const;
    int count(quint32 msg) const;
    void clear();

private:
    QThread m_thread;
    QObject m_context;
    Ipc::MessageWindow *m_window = nullptr;
    bool m_listening = false;
    mutable QMutex m_mutex;
    QList<Ipc::WindowMessage> m_messages;
};

} // namespace Orv::Test
