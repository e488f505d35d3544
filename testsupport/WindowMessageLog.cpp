/*
 * Runs a message window on a private thread and collects every message it receives into a list
 * guarded by a mutex. The test's thread reads and clears that list.
 */
#include "testsupport/WindowMessageLog.h"

namespace Orv::Test {

WindowMessageLog::WindowMessageLog(const QString &windowClass)
{
    m_thread.start();
    // The context object is moved to the worker thread, so that the lambdas queued to it run on
    // that thread.
    m_context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        &m_context,
        [this, windowClass] {
            m_window = new Ipc::MessageWindow(&m_context);
            QObject::connect(m_window, &Ipc::MessageWindow::messageReceived, &m_context,
                             [this](const Ipc::WindowMessage &message) {
                                 // This slot runs on the worker thread, while messages() and
                                 // clear() run on the caller's thread, so the list is locked.
                                 QMutexLocker lock(&m_mutex);
                                 m_messages << message;
                             });
            m_listening = m_window->listen(windowClass);
        },
        Qt::BlockingQueuedConnection);
}

WindowMessageLog::~WindowMessageLog()
{
    QMetaObject::invokeMethod(
        &m_context, [this] { delete m_window; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QList<Ipc::WindowMessage> WindowMessageLog::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

int WindowMessageLog::count(quint32 msg) const
{
    int n = 0;
    // The count works on the copy made by messages(), so the lock is held only while that copy is
    // made.
    for (const Ipc::WindowMessage &message : messages())
        n += message.msg == msg ? 1 : 0;
    return n;
}

void WindowMessageLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

} // namespace Orv::Test
