/*
 * Implements "listen". It claims the main window's message class name and turns every message it
 * receives into one text line. Each line is written and flushed to standard output and, with
 * --log, appended to a file. This goes on until the event loop ends. Nothing is written for
 * messages until listen() succeeds.
 */
#include "ListenCommand.h"

#include "ArgumentReader.h"

#include "hostapi/HostWindows.h"

#include "platform/ipc/WindowMessages.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Host {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Host::ListenCommand", text);
}

} // namespace

QString ListenCommand::name() const
{
    return u"listen"_s;
}

QString ListenCommand::usage() const
{
    return u"  listen [--log FILE]\n"
           "      listens as the host's main window (TFM_ContactMain) and writes every message\n"
           "      it receives as \"msg wParam lParam\" to standard output and FILE\n"_s;
}

int ListenCommand::run(const QStringList &arguments, QTextStream &out)
{
    ArgumentReader reader(arguments);
    const QString logPath = reader.takeValue(u"--log"_s);
    if (!reader.rest().isEmpty())
        throw UsageError(tr("Nadbytečný argument: %1").arg(reader.rest().first()));

    // Without --log the file is never opened, so log.isOpen() stays false and the handler writes
    // only to standard output.
    QFile log(logPath);
    if (!logPath.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw EOrvUserError(tr("Soubor %1 nelze otevřít pro zápis.").arg(logPath), log.errorString());

    Ipc::MessageWindow window;
    // When the name cannot be claimed, the command fails with the window's error text as the
    // detail.
    if (!window.listen(QLatin1String(ContactMainWindowClass)))
        throw EOrvUserError(tr("Okno hostitele už naslouchá jiný proces."), window.errorString());
    // out and log are captured by reference; both outlive the connection because run() returns
    // only after QCoreApplication::exec() ends.
    QObject::connect(&window, &Ipc::MessageWindow::messageReceived, [&](const Ipc::WindowMessage &message) {
        const QByteArray line = message.toLine();
        out << QString::fromLatin1(line);
        out.flush();
        if (log.isOpen()) {
            log.write(line);
            log.flush(); // a script reads the log while we run
        }
    });
    return QCoreApplication::exec();
}

} // namespace Host
