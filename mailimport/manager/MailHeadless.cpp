/*
 * Runs the mail import without a window. The arguments are parsed first; a usage error ends with
 * exit code 2 and help ends with 0, before any log or settings are touched. Otherwise questions
 * get scripted answers and the settings are reloaded from their files. A manager is built on the
 * configured client, and one of three paths follows: list the client's folders, save one message,
 * or run the queue and print every listed message. Data goes to stdout as tab-separated lines and
 * status goes to stderr, both through the printable forms.
 */
#include "mailimport/manager/MailHeadless.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailCustomSettings.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailList.h"
#include "mailimport/MarkupText.h"
#include "mailimport/TOrvMailLog.h"
#include "mailimport/manager/TOrvMailListOrder.h"

#include "hostapi/ContactInfo.h"

#include "base/CommaText.h"
#include "base/Errors.h"
#include "base/MessageService.h"
#include "base/PrintableText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>

#include "mailimport/clients/MailStoreClient.h"

namespace Mail {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Mail::MailHeadless", text);
}

// Thrown only by parse; runHeadless prints its text before the usage text and returns 2.
struct UsageError
{
    QString text;
};

struct Options
{
    bool help = false;
    bool folders = false;
    bool yes = false;
    TOrvMailManager::StartFlags flags = TOrvMailManager::Everything;
    bool save = false;
    QString saveId;
    QString attach = QStringLiteral("all");
};

Options parse(const QStringList &args)
{
    Options options;
    bool startGiven = false;
    bool attachGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Takes the argument after the option and advances i, so the loop does not read that value
        // again as an option; it throws when the option is the last argument.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw UsageError{tr("Volba %1 potřebuje hodnotu.").arg(arg)};
            return args.at(++i);
        };
        // Skipped, so the same argument list that chose headless mode can be passed in unchanged.
        if (arg == u"--headless") {
            continue;
        } else if (arg == u"--help" || arg == u"-h") {
            options.help = true;
        } else if (arg == u"--yes") {
            options.yes = true;
        } else if (arg == u"--folders") {
            options.folders = true;
        } else if (arg == u"--start") {
            bool ok = false;
            const int flags = value().toInt(&ok);
            // The value must be a sum of the three flags, so it is checked as a range; "--start 5"
            // gives download plus automatic import, while 0 or 8 is rejected.
            if (!ok || flags < 1 || flags > TOrvMailManager::Everything)
                throw UsageError{tr("--start potřebuje součet příznaků 1 (načíst), 4 (automatický import) "
                                    "a 2 (načíst vazby), tedy číslo 1 až 7.")};
            options.flags = TOrvMailManager::StartFlags(flags);
            startGiven = true;
        } else if (arg == u"--save") {
            options.save = true;
            options.saveId = value();
            if (options.saveId.isEmpty())
                throw UsageError{tr("--save potřebuje identifikátor e-mailu.")};
        } else if (arg == u"--attach") {
            options.attach = value();
            attachGiven = true;
        } else {
            throw UsageError{tr("Neznámý argument: %1").arg(arg)};
        }
    }
    // Only an explicit --start counts, not the default flags, so "--save X" alone passes and
    // "--folders --start 1" fails with a count of 2.
    if (int(options.folders) + int(options.save) + int(startGiven) > 1)
        throw UsageError{tr("Volby --folders, --save a --start nelze kombinovat.")};
    // attachGiven is tracked apart from the value so that an explicit "--attach all" without
    // --save is rejected too.
    if (attachGiven && !options.save)
        throw UsageError{tr("Volba --attach patří k volbě --save.")};
    return options;
}

QTextStream &errStream()
{
    // One shared stream for every status line; Qt::endl flushes each line, so progress appears
    // while the loop runs.
    static QTextStream stream(stderr);
    return stream;
}

// Status lines and listed fields carry subjects, addresses and file names from mail: both
// go through the printable form, so nothing from a message can drive the terminal.
void status(const QString &text)
{
    errStream() << Orv::printableText(text) << Qt::endl;
}

void printOut(const QStringList &fields)
{
    static QTextStream stream(stdout);
    QStringList printable;
    printable.reserve(fields.size());
    for (const QString &field : fields)
        printable << Orv::printableField(field);
    stream << printable.join(u'\t') << Qt::endl;
}

// "$IC$R11,7,3$R0Alfa s.r.o." entries → "Alfa s.r.o. [7,3]; …"
QString linkedNames(const QString &commaText)
{
    QStringList names;
    for (const QString &entry : Orv::fromCommaText(commaText)) {
        // An entry without "$R1", or with "$R0" before it, is passed on as it stands. For the
        // entry in the comment above, hidden is 3 and shown is 11. The key is then "1,7,3" and
        // only its second and third parts are shown; a key with any other number of parts shows
        // the name alone.
        const qsizetype hidden = entry.indexOf(QLatin1String("$R1"));
        const qsizetype shown = entry.indexOf(QLatin1String("$R0"));
        if (hidden < 0 || shown < hidden) {
            names << entry;
            continue;
        }
        const QStringList key = entry.mid(hidden + 3, shown - hidden - 3).split(u',');
        const QString name = Mail::markupUnescaped(entry.mid(shown + 3));
        names << (key.size() == 3 ? QStringLiteral("%1 [%2,%3]").arg(name, key.at(1), key.at(2)) : name);
    }
    return names.join(QLatin1String("; "));
}

QStringList messageFields(const TOrvMail &mail)
{
    // The field order is the one documented in headlessUsage; the date is local time without a
    // zone, and the two flags are printed as 0 or 1.
    return {QString::number(int(mail.Direction())),
            mail.Date().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
            mail.UniqueId(),
            mail.From(),
            mail.To(),
            mail.Subject(),
            mail.HasAttach() ? QStringLiteral("1") : QStringLiteral("0"),
            mail.InDatabase() ? QStringLiteral("1") : QStringLiteral("0"),
            linkedNames(mail.LinkedFirms()),
            linkedNames(mail.LinkedPersons())};
}

QString answerText(Orv::MsgButton button)
{
    switch (button) {
    case Orv::MsgButton::Yes:
        return tr("Ano");
    case Orv::MsgButton::No:
        return tr("Ne");
    case Orv::MsgButton::Ok:
        return tr("OK");
    case Orv::MsgButton::Cancel:
        return tr("Storno");
    default:
        // Buttons without a text of their own print as their number.
        return QString::number(int(button));
    }
}

void installAnswers(bool yes)
{
    // Every question from the run gets the same button, Yes with --yes and No otherwise; the echo
    // turns CRLF into " | " so that each question stays on one stderr line.
    auto service = std::make_unique<Orv::ScriptedMessageService>(yes ? Orv::MsgButton::Yes : Orv::MsgButton::No);
    service->setEcho([](const Orv::MessageRequest &request, Orv::MsgButton answer) {
        QString text = request.text;
        text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
        status(tr("Dotaz „%1“: %2 → %3").arg(request.caption, text, answerText(answer)));
    });
    Orv::MessageService::install(std::move(service));
}

// The status text without its numbers: a new phase when it changes.
QString phaseOf(QString text)
{
    // "12 of 500" and "13 of 500" both become " of ", so they count as one phase.
    return text.remove(QRegularExpression(QStringLiteral("\\d+")));
}

// Runs the manager's queue to its end, printing its status lines: the first of each phase,
// then at most five a second, so a run over many thousands of messages stays readable.
void runQueue(TOrvMailManager &manager, TOrvMailManager::StartFlags flags)
{
    QEventLoop loop;
    QElapsedTimer sincePrinted;
    QString pending;
    QString phase;
    // pending keeps the latest line that was held back. A line is printed at once on a new phase
    // or on the first line, because the timer is invalid until its first restart; otherwise it is
    // printed only once 200 ms have passed since the last print.
    QObject::connect(&manager, &TOrvMailManager::statusChanged, &loop, [&](const QString &text) {
        pending = text;
        if (phaseOf(text) != phase || !sincePrinted.isValid() || sincePrinted.elapsed() >= 200) {
            phase = phaseOf(text);
            status(text);
            pending.clear();
            sincePrinted.restart();
        }
    });
    QObject::connect(&manager, &TOrvMailManager::workerFailed, &loop,
                     [&](const QString &text) { status(tr("Chyba: ") + text); });
    // The loop is the context of all three connections, so they end with it when this function
    // returns.
    QObject::connect(&manager, &TOrvMailManager::finished, &loop, &QEventLoop::quit);
    if (!manager.Start(flags))
        return;
    loop.exec();
    // The last line held back by the throttle is printed after the run, so the final counts are
    // always shown.
    if (!pending.isEmpty())
        status(pending);
}

void printLists(const TOrvMailManager &manager)
{
    const TOrvMailGlobalSettings &global = TOrvMailGlobalSettings::instance();
    // Lists are printed in the configured sort modes, the inbox first and then the outbox.
    const TOrvMailManager::Lists lists = manager.FillLists(global.InboxSortMode, global.OutboxSortMode);
    for (const QList<TOrvMailPtr> *list : {&lists.inbox, &lists.outbox}) {
        for (const TOrvMailPtr &mail : *list)
            printOut(messageFields(*mail));
    }
}

int listFolders(TOrvMailManager &manager, const HeadlessEnvironment &environment)
{
    // Without a lister nothing is printed and the exit code is 1.
    if (!environment.listFolders) {
        status(
            tr("Chyba: poštovní klient „%1“ neumí vypsat své složky.").arg(manager.currentClient()->GetClientName()));
        return 1;
    }
    // Only folders that can be chosen: a script sets InboxID and OutboxID from these.
    for (const MailFolderInfo &folder : environment.listFolders(*manager.currentClient())) {
        if (folder.isMailFolder)
            printOut({folder.id, folder.name, QString::number(folder.count)});
    }
    return 0;
}

// The attachments chosen by --attach as positions: "all", "none", or names and "#N"
// (1-based position) separated by commas; a name repeated picks its next attachment of
// that name. Nothing (after printing why) when one is not found.
std::optional<QList<int>> tickedPositions(const QString &attach, const QStringList &attachments)
{
    // Positions come back in the order they were asked for. With attachments "a.pdf", "a.pdf",
    // "b.txt", the value "a.pdf,a.pdf" gives 0 then 1, and "#2,a.pdf" gives 1 then 0. "#2,#2"
    // fails on its second item, and "#4" fails because it is out of range.
    QList<int> ticked;
    if (attach == u"all") {
        for (int i = 0; i < attachments.size(); ++i)
            ticked << i;
        return ticked;
    }
    if (attach == u"none")
        return ticked;
    for (const QString &wanted : Orv::fromCommaText(attach)) {
        int position = -1;
        if (wanted.startsWith(u'#')) {
            bool ok = false;
            const int number = wanted.mid(1).toInt(&ok);
            if (ok && number >= 1 && number <= attachments.size() && !ticked.contains(number - 1))
                position = number - 1;
        } else {
            for (int i = 0; i < attachments.size() && position < 0; ++i) {
                if (attachments.at(i) == wanted && !ticked.contains(i))
                    position = i;
            }
        }
        if (position < 0) {
            status(tr("Chyba: e-mail nemá přílohu „%1“ (má: %2).").arg(wanted, attachments.join(QLatin1String(", "))));
            return std::nullopt;
        }
        ticked << position;
    }
    return ticked;
}

int saveOne(TOrvMailManager &manager, const Options &options, const Host::ContactInfo &context)
{
    // Both preconditions are checked before the download, so a run that could not store anything
    // does not fetch first.
    if (!context.hasSubject()) {
        status(tr("Chyba: v ContactInfo.ini není otevřena žádná firma ani osoba, k níž by se e-mail uložil."));
        return 1;
    }
    if (!manager.contact().Opened()) {
        status(tr("Chyba: databázi profilu se nepodařilo otevřít."));
        return 1;
    }
    // A download that reported problems (printed already) may still have listed this one.
    runQueue(manager, TOrvMailManager::Download);

    // A longer identifier is cut to the stored length, so only its first UniqueIdLength characters
    // must match.
    const QString wanted = options.saveId.left(TOrvMail::UniqueIdLength);
    // The listing shows a message stored by an earlier version under the identifier it had
    // then; a download alone gives the current one and keeps the earlier one beside it.
    TOrvMailPtr mail;
    // A match on the current identifier ends the search at once. A match on the former identifier
    // is kept only if it is the first one, and the loop goes on in case a later message carries
    // the identifier as its current one.
    for (const TOrvMailPtr &candidate : manager.mails()->snapshot()) {
        if (candidate->UniqueId() == wanted) {
            mail = candidate;
            break;
        }
        if (!mail && candidate->FormerId() == wanted)
            mail = candidate;
    }
    if (!mail) {
        status(tr("Chyba: e-mail s identifikátorem „%1“ nebyl nalezen.").arg(options.saveId));
        return 1;
    }
    manager.LoadDetail(*mail, false);

    // An unknown name or position has already been printed by tickedPositions and fails the run
    // here.
    const std::optional<QList<int>> ticked = tickedPositions(options.attach, mail->attachmentList());
    if (!ticked)
        return 1;

    const TOrvMailSaver::Result result = manager.SaveMessage(*mail, *ticked);
    // This case returns failure without a status line of its own here.
    if (result.identifierTaken)
        return 1;
    if (!result.saved) {
        status(tr("Chyba: e-mail se nepodařilo uložit."));
        return 1;
    }
    status(tr("E-mail uložen k subjektu: %1").arg(context.subjectName));
    for (const QString &path : result.documents)
        status(tr("Příloha uložena jako dokument: %1").arg(path));
    printOut(messageFields(*mail));
    // The message counts as saved and is printed, but any attachment that failed still makes the
    // exit code 1.
    return result.failedAttachments.isEmpty() ? 0 : 1;
}

// Why the client chosen in the settings is not available although it is chosen: its store
// is not configured, missing or cannot be read. Empty when it is no store client, none is
// chosen, or the store reads now.
QString unusableClientReason(const HeadlessEnvironment &environment, const QString &clientId)
{
    // Each factory builds a fresh client, used only to find the one whose settings section equals
    // clientId. A factory that throws, or that is empty or returns null, is skipped.
    for (const TOrvMailManager::ClientFactory &factory : environment.clientFactories) {
        std::unique_ptr<TOrvMailClient> client;
        try {
            client = factory ? factory() : nullptr;
        } catch (const std::exception &) {
            continue; // the manager logged it already
        }
        if (!client || client->settings()->GetSection() != clientId)
            continue;
        auto *storeClient = dynamic_cast<MailStoreClient *>(client.get());
        // The client that matches but is not a store client gives no reason, and the caller then
        // lists the available clients.
        if (!storeClient)
            return {};
        try {
            // Reading the folders is the test: if it succeeds the store is readable now and the
            // result is empty.
            storeClient->ListFolders();
        } catch (const EOrvError &error) {
            // The detail, when present, is added in parentheses after the user text.
            const QString why = error.detail().isEmpty()
                                    ? error.userText()
                                    : QStringLiteral("%1 (%2)").arg(error.userText(), error.detail());
            // The store's own text names the file; one not configured at all says so itself.
            if (storeClient->storeLocation().isEmpty())
                return tr("Chyba: ") + why;
            return tr("Chyba: úložiště pošty klienta %1 nelze přečíst: %2").arg(client->GetClientName(), why);
        }
        return {};
    }
    return {};
}

} // namespace

std::function<QList<MailFolderInfo>(TOrvMailClient &)> HeadlessEnvironment::defaultFolderLister()
{
    return [](TOrvMailClient &client) {
        // Depth first, as the picker shows them.
        QList<MailFolderInfo> result;
        // walk is a std::function so it can call itself. Each folder is added before its children,
        // which get depth + 1.
        std::function<void(const QList<MailFolder> &, int)> walk = [&](const QList<MailFolder> &folders, int depth) {
            for (const MailFolder &folder : folders) {
                result << MailFolderInfo{folder.id, folder.name, folder.messageCount, depth, folder.isMailFolder};
                walk(folder.children, depth + 1);
            }
        };
        walk(listMailFolders(client), 0);
        return result;
    };
}

QString headlessUsage()
{
    return QStringLiteral("Usage: OrvantaMailImport\n"
                          "       OrvantaMailImport --headless [--start FLAGS] [--yes]\n"
                          "       OrvantaMailImport --headless --folders\n"
                          "       OrvantaMailImport --headless --save UNIQUEID [--attach all|none|NAME|#N,...]\n"
                          "\n"
                          "Without arguments: the main window (one per user). With --headless: runs\n"
                          "the mail import without a window, on the mail client chosen in\n"
                          "OrvantaMailImport.ini (MailClientID) and the host's profile and subject in\n"
                          "ContactInfo.ini, both in $XDG_CONFIG_HOME/orvanta.\n"
                          "\n"
                          "  --start FLAGS   sum of 1 (download the lists), 4 (automatic import) and\n"
                          "                  2 (reload database links); default 7. Prints one line per\n"
                          "                  listed message, inbox first, in the configured sort order:\n"
                          "                  direction (0 inbox, 1 sent), date, unique id, from, to,\n"
                          "                  subject, has attachment (0/1), in database (0/1),\n"
                          "                  linked firms, linked persons (\"name [CPC,C]; ...\"),\n"
                          "                  separated by tabs.\n"
                          "  --yes           answer Yes to every question (default: No)\n"
                          "  --folders       list the client's folders: identifier, name, message count\n"
                          "  --save UNIQUEID download, then store that message for the host's current firm\n"
                          "                  or person, with the attachments chosen by --attach\n"
                          "                  (default all; names or 1-based positions #N separated\n"
                          "                  by commas; a repeated name picks the next one of that name)\n"
                          "  --help          this text\n"
                          "\n"
                          "Status and progress go to standard error. Exit code: 0 success, 1 failure,\n"
                          "2 bad arguments.\n");
}

int runHeadless(const QStringList &args)
{
    return runHeadless(args, HeadlessEnvironment());
}

int runHeadless(const QStringList &args, const HeadlessEnvironment &environment)
{
    // The application is made only when none exists and is destroyed when this function returns.
    // argc and argv are static because QCoreApplication keeps references to them for its whole
    // life.
    std::unique_ptr<QCoreApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "OrvantaMailImport";
        static char *argv[] = {name, nullptr};
        ownApplication = std::make_unique<QCoreApplication>(argc, argv);
    }

    Options options;
    try {
        options = parse(args);
    } catch (const UsageError &error) {
        errStream() << "OrvantaMailImport: " << Orv::printableText(error.text) << "\n\n"
                    << headlessUsage() << Qt::flush;
        return 2;
    }
    if (options.help) {
        QTextStream(stdout) << headlessUsage();
        return 0;
    }

    // The diagnostic log covers this run and is written when it ends, as the window writes
    // it when it closes.
    TOrvMailLog::clear();
    TOrvMailLog::setEnabled(true);
    // The guard is declared outside the try, so the log is written on every return, including the
    // ones from the catch blocks.
    const auto writeLog = qScopeGuard([] {
        TOrvMailLog::setEnabled(false);
        TOrvMailLog::write();
    });

    try {
        installAnswers(options.yes);
        // A headless run starts from the files as they are now.
        TOrvMailGlobalSettings &global = TOrvMailGlobalSettings::instance();
        // The settings are reset to defaults before loading, so values left by an earlier run in
        // the same process cannot survive into this one.
        global = TOrvMailGlobalSettings();
        TOrvMailCustomSettings::Load(global);
        const Host::ContactInfo context = Host::ContactInfo::read();

        TOrvMailManager manager(environment.clientFactories);
        if (!manager.currentClient()) {
            // A client that is chosen but unusable is reported by its own reason; otherwise the
            // message names MailClientID and the sections that are available.
            if (const QString reason = unusableClientReason(environment, global.MailClientID); !reason.isEmpty()) {
                status(reason);
                return 1;
            }
            QStringList available;
            for (TOrvMailClient *client : manager.clients())
                available << client->settings()->GetSection();
            status(
                tr("Chyba: import e-mailů dosud nebyl nastaven: MailClientID = „%1“, dostupní klienti: %2.")
                    .arg(global.MailClientID, available.isEmpty() ? tr("žádný") : available.join(QLatin1String(", "))));
            return 1;
        }
        // Folders are listed before any database is opened, so --folders needs no profile.
        if (options.folders)
            return listFolders(manager, environment);

        // A missing profile or a database that fails to open is only a warning for listing.
        // saveOne still rejects the run through its own check of contact().Opened().
        if (context.profilePath.isEmpty())
            status(tr("Upozornění: ContactInfo.ini neuvádí profil; e-maily se jen vypíší."));
        else if (!manager.OpenDatabase(context.profilePath))
            status(tr("Upozornění: databázi profilu „%1“ se nepodařilo otevřít; e-maily se jen vypíší.")
                       .arg(context.profilePath));

        if (options.save)
            return saveOne(manager, options, context);

        runQueue(manager, options.flags);
        printLists(manager);
        status(manager.Status().text);
        // The lists and the final status are printed even when failures were recorded; the
        // failures only set the exit code.
        return manager.failures().isEmpty() ? 0 : 1;
    } catch (const EOrvError &error) {
        // Errors thrown anywhere from settings loading to the run become a single status line and
        // exit code 1.
        const QString detail = error.detail().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error.detail());
        status(tr("Chyba: ") + error.userText() + detail);
        return 1;
    } catch (const std::exception &error) {
        status(tr("Chyba: ") + QString::fromLocal8Bit(error.what()));
        return 1;
    }
}

} // namespace Mail
