/*
 * Starts the information browser in one of four modes chosen by the command line: the interactive
 * window, a printed page tree, an update run, or an offscreen screenshot. parseArguments runs
 * first and either ends the program with an exit code or returns -1 to go on. The two headless
 * modes build only a QCoreApplication and a message service that echoes to standard error; the
 * window modes build a QApplication. When --ini is not given, the settings file is
 * DataInfoSettings::defaultFileName().
 */
#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/Headless.h"
#include "infobrowser/TDataInfo.h"
#include "infobrowser/TFM_OrvantaPlus.h"

#include "base/MessageService.h"
#include "base/PrintableText.h"
#include "base/ProgramIcon.h"
#include "base/WidgetMessageService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Printed as is by --help; the exit codes it lists are the ones usageError, takeScreenshot and
// main return.
constexpr char Usage[] = "Usage: OrvantaPlus [--ini FILE]\n"
                         "       OrvantaPlus --print-tree [--ini FILE]\n"
                         "       OrvantaPlus --update [--ini FILE] [--yes]\n"
                         "       OrvantaPlus --screenshot FILE.png [--ini FILE] [--open PAGE]\n"
                         "\n"
                         "The information browser: a tree of the pages in the page directory and a view of them.\n"
                         "\n"
                         "  --ini FILE           settings file (default: $XDG_CONFIG_HOME/orvanta/OrvantaPlus.ini);\n"
                         "                       --print-tree and --update need an existing one\n"
                         "  --print-tree         print the page tree, one node a line: two spaces per level,\n"
                         "                       the caption, a tab and the path below the page directory\n"
                         "  --update             download the update list from UrlUpdate and print its items\n"
                         "                       ([x] = offered checked); progress goes to standard error\n"
                         "  --yes                with --update: download the checked items; a failed file is\n"
                         "                       skipped (the Ignore answer) and makes the exit code 1\n"
                         "  --screenshot FILE    render the main window offscreen to a PNG file and exit\n"
                         "  --open PAGE          with --screenshot: open this page (path below the page directory)\n"
                         "  --help               show this text\n"
                         "\n"
                         "Exit codes: 0 done, 1 failed, 2 bad command line.\n";

// Filled by parseArguments; an empty string means the option was not given, and a non-empty
// screenshot selects the screenshot mode.
struct Options
{
    bool printTree = false;
    bool update = false;
    bool yes = false;
    QString ini;
    QString screenshot;
    QString open;
};

// Writes the error to standard error and returns 2, the bad-command-line code, so callers can
// return its result directly.
int usageError(const QString &message)
{
    std::fprintf(stderr, "OrvantaPlus: %s\nTry 'OrvantaPlus --help'.\n", qPrintable(message));
    return 2;
}

// Parsed before any application object exists: headless runs must not need a display.
int parseArguments(int argc, char **argv, Options &options)
{
    // Returns 0 after --help, 2 after a usage error and -1 when main should go on; a repeated
    // option keeps its last value, e.g. '--ini a --ini b' keeps b.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](QString &target) {
            // The next argument is the value unless there is none or it starts with '--', so
            // '--ini --yes' is an error rather than a file named --yes; i advances only when a
            // value is taken.
            if (i + 1 >= argc || QByteArray(argv[i + 1]).startsWith("--"))
                return false;
            target = QString::fromLocal8Bit(argv[++i]);
            return true;
        };
        // Help ends parsing at once, so arguments after it, even unknown ones, are never checked.
        if (arg == u"--help" || arg == u"-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == u"--print-tree") {
            options.printTree = true;
        } else if (arg == u"--update") {
            options.update = true;
        } else if (arg == u"--yes") {
            options.yes = true;
        } else if (arg == u"--ini") {
            if (!value(options.ini))
                return usageError(QStringLiteral("--ini needs a file name"));
        } else if (arg == u"--screenshot") {
            if (!value(options.screenshot))
                return usageError(QStringLiteral("--screenshot needs a file name"));
        } else if (arg == u"--open") {
            if (!value(options.open))
                return usageError(QStringLiteral("--open needs a page path"));
        } else {
            return usageError(QStringLiteral("unknown argument '%1'").arg(arg));
        }
    }
    // Each mode counts as 0 or 1, so any two of them sum above 1 and are refused.
    if (int(options.printTree) + int(options.update) + int(!options.screenshot.isEmpty()) > 1)
        return usageError(QStringLiteral("--print-tree, --update and --screenshot exclude each other"));
    if (options.yes && !options.update)
        return usageError(QStringLiteral("--yes is only used with --update"));
    if (!options.open.isEmpty() && options.screenshot.isEmpty())
        return usageError(QStringLiteral("--open is only used with --screenshot"));
    // The window creates a new settings file when it closes; headless runs only read one.
    if ((options.printTree || options.update) && !options.ini.isEmpty() && !QFileInfo(options.ini).isFile())
        return usageError(QStringLiteral("settings file '%1' does not exist").arg(options.ini));
    // -1 lies outside the exit codes 0 and 2 and tells main to continue.
    return -1;
}

// Replaces dialogs with a ScriptedMessageService built with fallback; its echo writes each
// message's caption and text to standard error.
void installHeadlessMessages(Orv::MsgButton fallback)
{
    auto service = std::make_unique<Orv::ScriptedMessageService>(fallback);
    service->setEcho([](const Orv::MessageRequest &request, Orv::MsgButton) {
        // Messages quote item titles and server replies: nothing in them may drive the terminal.
        std::fprintf(stderr, "%s: %s\n", qPrintable(Orv::printableText(request.caption)),
                     qPrintable(Orv::printableText(request.text)));
    });
    Orv::MessageService::install(std::move(service));
}

int takeScreenshot(const QString &settingsFile, const Options &options)
{
    InfoBrowser::TFM_OrvantaPlus window(settingsFile);
    window.show();
    // A page that openPage cannot find ends the run with code 1 before any image is written.
    if (!options.open.isEmpty() && !window.dataInfo()->openPage(options.open)) {
        std::fprintf(stderr, "OrvantaPlus: page '%s' is not in the tree\n", qPrintable(options.open));
        return 1;
    }
    // A few passes of the event loop let the pending layout and paint events of the shown window
    // run before grab() captures it.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (!window.grab().save(options.screenshot, "PNG")) {
        std::fprintf(stderr, "OrvantaPlus: cannot write '%s'\n", qPrintable(options.screenshot));
        return 1;
    }
    // The screenshot looks, it does not change the settings: no closeEvent.
    window.hide();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    // Only a negative result continues; 0 from --help and 2 from an error end the program here.
    if (const int exitCode = parseArguments(argc, argv, options); exitCode >= 0)
        return exitCode;

    // Headless modes need no display, so a QCoreApplication is enough.
    if (options.printTree || options.update) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("OrvantaPlus"));
        const QString settingsFile = options.ini.isEmpty() ? InfoBrowser::DataInfoSettings::defaultFileName()
                                                           : options.ini;
        // Ignore is the answer to every question in headless runs; with --yes this is what skips a
        // failed file, as the usage text says.
        installHeadlessMessages(Orv::MsgButton::Ignore);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (options.printTree)
            return InfoBrowser::printTree(settingsFile, out);
        return InfoBrowser::runUpdate(settingsFile, options.yes, out, err);
    }

    // Screenshots use the offscreen platform unless one is already chosen; the variable must be
    // set before QApplication is created to take effect.
    if (!options.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvantaPlus"));
    Orv::installProgramIcon(QString::fromLatin1(Orv::ProgramIds::InfoBrowser));
    const QString settingsFile = options.ini.isEmpty() ? InfoBrowser::DataInfoSettings::defaultFileName() : options.ini;
    if (!options.screenshot.isEmpty()) {
        // The screenshot run also answers messages without dialogs and echoes them to standard
        // error.
        installHeadlessMessages(Orv::MsgButton::None);
        return takeScreenshot(settingsFile, options);
    }
    // Only the interactive window shows real message dialogs.
    Orv::MessageService::install(std::make_unique<Orv::WidgetMessageService>());
    InfoBrowser::TFM_OrvantaPlus window(settingsFile);
    window.show();
    return app.exec();
}
