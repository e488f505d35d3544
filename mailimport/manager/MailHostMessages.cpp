/*
 * Exposes the host's window contract to this program as functions: the window class names and the
 * instance name as QStrings, plus two messages sent to the host's main window through
 * Ipc::sendMessage.
 */
#include "mailimport/manager/MailHostMessages.h"

#include "hostapi/HostWindows.h"

#include "platform/ipc/WindowMessages.h"

namespace Mail::MailHostMessages {

QString hostWindowClass()
{
    return QLatin1String(Host::ContactMainWindowClass);
}

QString mainWindowClass()
{
    return QLatin1String(Host::MailImportWindowClass);
}

QString instanceName()
{
    return QStringLiteral("OrvantaMailImport");
}

bool sendRefresh()
{
    return Ipc::sendMessage(hostWindowClass(), {Host::MsgRefresh, 0, 0});
}

bool sendOpenSubject(int kind, qint64 cpc, qint64 c)
{
    const std::optional<quint32> message = Host::openSubjectMessage(kind);
    // A kind with no mapped message sends nothing and gives false.
    return message && Ipc::sendMessage(hostWindowClass(), {*message, cpc, c});
}

} // namespace Mail::MailHostMessages
