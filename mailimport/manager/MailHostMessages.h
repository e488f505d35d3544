#pragma once

#include <QString>

namespace Mail {

// How the mail import program talks to the host's main window and to its own first copy:
// the messages and window classes of the host core's contract (hostapi/HostWindows.h) over
// the local IPC of platform/ipc. A window that does not listen means nothing is sent.
namespace MailHostMessages {

QString hostWindowClass(); // the host's main window
QString mainWindowClass(); // this program's main window
QString instanceName();    // the single-instance lock: "OrvantaMailImport"

// Sent to the host and waited for; false when it does not listen or did not answer.
bool sendRefresh();
// Opens a firm or person in the host; false for another kind.
bool sendOpenSubject(int kind, qint64 cpc, qint64 c);

} // namespace MailHostMessages

} // namespace Mail
