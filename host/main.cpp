// velmora-host: the least host that runs the system's programs and plug-ins. Without a
// command it is the host shell window; each command is a Host::HostCommand.

#include "HostCommand.h"
#include "HostShell.h"

#include "base/Errors.h"
#include "base/MessageService.h"
#include "base/ProgramIcon.h"
#include "base/WidgetMessageService.h"
#include "hostapi/widgets/LightWizardRegistry.h"

#include <QApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Lists the window options and then each registered command's own usage text; it writes to stdout
// for help and to stderr after an error.
void printUsage(QTextStream &stream)
{
    stream << "Usage: velmora-host [--profile DIR] [--screenshot FILE.png]\n"
              "       velmora-host COMMAND ...\n\nWindow:\n"
           << Host::ShellOptions::usage() << "\nCommands:\n";
    for (const auto &command : Host::HostCommand::all())
        stream << command->usage();
}

// The detail is appended in parentheses only when it is not empty.
void printError(QTextStream &err, const EOrvError &error)
{
    err << "velmora-host: " << error.userText();
    if (!error.detail().isEmpty())
        err << " (" << error.detail() << ")";
    err << '\n';
}

// Exit code 2 is shared with an unknown command.
int runUsageError(const Host::UsageError &error)
{
    QTextStream err(stderr);
    err << "velmora-host: " << error.text() << "\n\n";
    printUsage(err);
    return 2;
}

// No command, or only options: the window.
bool wantsWindow(const QStringList &arguments)
{
    // "--profile X" or no arguments open the window; "--help" and "-h" (which lacks the two
    // dashes) fall through to main's help branch, and "user add" goes to the commands.
    return arguments.isEmpty() || (arguments.first().startsWith(u"--"_s) && arguments.first() != u"--help"_s);
}

int runWindow(int argc, char *argv[], const QStringList &arguments)
{
    Host::ShellOptions options;
    try {
        options = Host::ShellOptions::parse(arguments);
    } catch (const Host::UsageError &error) {
        return runUsageError(error);
    }
    // The platform must be set before QApplication is constructed below, because that is when Qt
    // chooses its platform plugin.
    if (!options.screenshot.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"velmora-host"_s);
    Orv::installProgramIcon(QString::fromLatin1(Orv::ProgramIds::Host));
    Host::installLightHostServices();
    if (options.screenshot.isEmpty()) {
        Orv::MessageService::install(std::make_unique<Orv::WidgetMessageService>());
    } else {
        // Nobody could answer a box offscreen: say it on stderr and take the default.
        auto service = std::make_unique<Orv::ScriptedMessageService>();
        service->setEcho([](const Orv::MessageRequest &request, Orv::MsgButton) {
            QTextStream(stderr) << "velmora-host: " << request.caption << ": " << request.text << '\n';
        });
        Orv::MessageService::install(std::move(service));
    }
    QTextStream err(stderr);
    // Errors thrown while building or running the shell end the program with exit code 1.
    try {
        Host::HostShell shell(options);
        return shell.exec();
    } catch (const EOrvError &error) {
        printError(err, error);
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    // argv[0] is skipped and each argument is decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (wantsWindow(arguments))
        return runWindow(argc, argv, arguments);

    // A command that draws widgets gets an offscreen QApplication; the others need none.
    std::unique_ptr<QCoreApplication> app;
    // The list is not empty here, since wantsWindow takes the empty case, so first() is valid.
    // Only the command with the first argument's name is asked, with the arguments after that
    // name.
    const auto drawing = std::find_if(Host::HostCommand::all().cbegin(), Host::HostCommand::all().cend(),
                                      [&](const auto &command) {
                                          return command->name() == arguments.first()
                                                 && command->needsWidgets(arguments.mid(1));
                                      });
    if (drawing != Host::HostCommand::all().cend()) {
        // Set before the QApplication is created so a drawing command needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(u"velmora-host"_s);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Help as the first argument prints the full usage to stdout and exits 0.
    if (arguments.first() == u"--help"_s || arguments.first() == u"-h"_s) {
        printUsage(out);
        return 0;
    }
    for (const auto &command : Host::HostCommand::all()) {
        if (command->name() != arguments.first())
            continue;
        // "--help" anywhere after a known command name prints the general usage, not only that
        // command's text.
        if (arguments.contains(u"--help"_s)) {
            printUsage(out);
            return 0;
        }
        // The command's return value is the exit code. A usage error gives 2 with the usage text,
        // a refusal gives 3 with its text only, and any other EOrvError gives 1.
        try {
            return command->run(arguments.mid(1), out);
        } catch (const Host::UsageError &error) {
            return runUsageError(error);
        } catch (const Host::RefusedError &error) {
            err << "velmora-host: " << error.text() << '\n';
            return 3;
        } catch (const EOrvError &error) {
            printError(err, error);
            return 1;
        }
    }
    // No registered command has that name: the usage text goes to stderr with exit code 2.
    err << "velmora-host: unknown command: " << arguments.first() << "\n\n";
    printUsage(err);
    return 2;
}
