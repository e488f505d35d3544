/*
 * Runs TOrvMailManager end to end with in-memory mail clients, a fresh test profile database per
 * test and a window message log that receives host messages. A typical test sets global settings
 * and installs a message service that answers questions. It then builds the manager from client
 * factories, opens the profile and runs one Start to its finished signal through runToEnd. The
 * checks cover EMAIL, LINK and DOCUMENT rows, counters, status text and posted host messages. init
 * rebuilds profile, settings and message service before each test.
 */
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailList.h"
#include "mailimport/manager/MailHostMessages.h"
#include "mailimport/manager/TOrvMailAutomat.h"
#include "mailimport/manager/TOrvMailContactReloader.h"
#include "mailimport/manager/TOrvMailImportInstance.h"
#include "mailimport/manager/TOrvMailManager.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/FaultLoop.h"
#include "testsupport/TestProfile.h"
#include "testsupport/WindowMessageLog.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/HostWindows.h"

#include "base/Errors.h"
#include "base/MessageService.h"

#include "contactdb/Connection.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Mail;
using namespace Qt::StringLiterals;
using Orv::Test::failEveryStep;
using Orv::Test::FaultRun;
using Orv::Test::TestProfile;
using Orv::Test::WindowMessageLog;

namespace {

// The own address, placed on the opposite side of every generated message.
const QString Own = u"ja@orvanta.cz"_s;

// Message n gets id "id-n", subject "Zpráva n" and a time n minutes after a fixed start, so n = 3
// is three minutes after n = 0. Inbox messages come from the address to Own; outbox messages go
// the other way.
MemoryMessage message(int n, TOrvMailDirection direction, const QString &address)
{
    MemoryMessage m;
    m.direction = direction;
    m.uniqueId = u"id-%1"_s.arg(n);
    m.date = QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(n * 60);
    m.subject = u"Zpráva %1"_s.arg(n);
    m.from = direction == TOrvMailDirection::Inbox ? address : Own;
    m.to = direction == TOrvMailDirection::Inbox ? Own : address;
    m.body = u"Text %1"_s.arg(n);
    return m;
}

// `holdAfter`: the download waits after that many messages until it is stopped (0: never).
TOrvMailManager::ClientFactory memoryClient(const QList<MemoryMessage> &messages, bool available = true,
                                            int holdAfter = 0)
{
    // The lambda holds its own copy of the messages, so every call builds a new client with the
    // same messages, availability and hold setting.
    return [messages, available, holdAfter]() -> std::unique_ptr<TOrvMailClient> {
        auto client = TOrvMailClient::Create<TOrvMemoryMailClient>();
        for (const MemoryMessage &m : messages)
            client->addMessage(m);
        client->setAvailable(available);
        client->holdDownloadAfter(holdAfter);
        return client;
    };
}

// Stops the manager while its question is open, then answers Yes: the answer must come too
// late to store anything.
class StoppingMessageService : public Orv::MessageService
{
public:
    // Null until the test sets it; from then on, the first question stops that manager.
    TOrvMailManager *manager = nullptr;
    // Counts the questions, so a test can show none came after the stop.
    int asked = 0;
    Orv::MsgButton ask(const Orv::MessageRequest &) override
    {
        ++asked;
        if (manager)
            manager->StopAll();
        return Orv::MsgButton::Yes;
    }
};

} // namespace

class tst_TOrvMailManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progressPercent_data();
    void progressPercent();
    void reloaderReportsEveryFifthPercent_data();
    void reloaderReportsEveryFifthPercent();
    void automaticImport_data();
    void automaticImport();
    void stopWhileQuestionIsOpen();
    void failedImportBatchLeavesCountersEqualToRows();
    void failedWorkerIsReportedAndNextStarts();
    void stopDuringDownloadKeepsWhatWasRead();
    void withoutClientAsksToSetUp();
    void keepsOnlyAvailableClients();
    void loadDetail();
    void settingsDirectoryAppliesAtOnce();
    void secondInstancePostsBringToFront();

private:
    void writeContactInfo();
    bool runToEnd(TOrvMailManager &manager, TOrvMailManager::StartFlags flags);

    // Temporary directory serving as the XDG config home for the whole run.
    QTemporaryDir m_config;
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<WindowMessageLog> m_host;
    // Default scripted answers, reset to No by init.
    Orv::ScriptedMessageService m_answers;
    // Contacts created by init: a firm, a person, and a firm and a person sharing one address.
    Host::TContactObject m_alfa, m_eva, m_beta, m_petr;
};

void tst_TOrvMailManager::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Points the XDG config location at the temporary directory, so configuration resolved through
    // it during the run lands there.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    m_host = std::make_unique<WindowMessageLog>();
    // The host log must be listening before any test expects messages in it.
    QVERIFY(m_host->listening());
}

void tst_TOrvMailManager::init()
{
    // Each test gets a new profile, so rows stored by one test never reach the next.
    m_profile = std::make_unique<TestProfile>();
    m_alfa = addFirm(*m_profile, u"Alfa"_s, u"s.r.o."_s, u"Dlouhá 1"_s, u"Praha"_s, u"110 00"_s);
    addAddress(*m_profile, m_alfa, u"jan@alfa.cz"_s);
    m_eva = addPerson(*m_profile, u"Eva"_s, u"Nová"_s);
    addAddress(*m_profile, m_eva, u"eva@nova.cz"_s);
    // One address at a firm and at a person: it belongs to nobody in particular.
    m_beta = addFirm(*m_profile, u"Beta"_s);
    m_petr = addPerson(*m_profile, u"Petr"_s, u"Malý"_s);
    addAddress(*m_profile, m_beta, u"spolecna@beta.cz"_s);
    addAddress(*m_profile, m_petr, u"spolecna@beta.cz"_s);
    // Comes after the profile is built because it records this profile's path.
    writeContactInfo();

    // A whole new settings object replaces the global one, so changes from the previous test do
    // not carry over. Only the memory client is selected, and the import question is off.
    TOrvMailGlobalSettings settings;
    settings.MailClientID = u"memory"_s;
    settings.PromptForImport = false;
    TOrvMailGlobalSettings::instance() = settings;

    // Any question a test does not script is answered No.
    m_answers = Orv::ScriptedMessageService(Orv::MsgButton::No);
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(m_answers));
    // Drops host messages left by the previous test.
    m_host->clear();
}

void tst_TOrvMailManager::cleanup()
{
    m_profile.reset();
}

void tst_TOrvMailManager::writeContactInfo()
{
    // Publishes site, profile path and the name tester through Host::ContactInfo;
    // settingsDirectoryAppliesAtOnce reads it back and adds a subject.
    Host::ContactInfo info;
    info.site = TestProfile::Site;
    info.profilePath = m_profile->path();
    info.domName = u"tester"_s;
    info.write();
}

bool tst_TOrvMailManager::runToEnd(TOrvMailManager &manager, TOrvMailManager::StartFlags flags)
{
    // The spy exists before Start, so a finished signal sent during Start itself is also counted.
    QSignalSpy finished(&manager, &TOrvMailManager::finished);
    if (!manager.Start(flags))
        return false;
    // Success needs exactly one finished within 20 seconds and a manager no longer running. A
    // refused Start gives false at once.
    return finished.wait(20000) && finished.size() == 1 && !manager.IsRunning();
}

void tst_TOrvMailManager::progressPercent_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("expected");
    // A zero total yields 0 rather than a division by zero.
    QTest::newRow("past the end") << 0 << 0 << 0;
    QTest::newRow("half goes down to even") << 1 << 8 << 12; // 12.5
    QTest::newRow("half goes up to even") << 3 << 8 << 38;   // 37.5
    // 1 of 40 is 2.5, which rounds to the even 2.
    QTest::newRow("2.5 to 2") << 1 << 40 << 2;
    QTest::newRow("below half") << 1 << 3 << 33;
    // 2 of 3 is 66.67, which rounds up to 67.
    QTest::newRow("above half") << 2 << 3 << 67;
    QTest::newRow("last") << 7 << 7 << 100;
}

void tst_TOrvMailManager::progressPercent()
{
    QFETCH(int, number);
    QFETCH(int, total);
    QFETCH(int, expected);
    QCOMPARE(TOrvMailListWorker::progressPercent(number, total), expected);
}

void tst_TOrvMailManager::reloaderReportsEveryFifthPercent_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstPercent"); // of the first message after the first
    // The second of 20 messages is at 2/20 = 10 percent, so the reports start there.
    QTest::newRow("20 messages") << 20 << 10;
    // Hundreds of messages share a percent; each is reported once all the same.
    QTest::newRow("450 messages, more than one batch") << 450 << 0;
}

void tst_TOrvMailManager::reloaderReportsEveryFifthPercent()
{
    QFETCH(int, count);
    QFETCH(int, firstPercent);
    auto mails = std::make_shared<TOrvMailList>();
    // All messages carry the firm's address, but only message 3 is stored. So only it may come
    // back as in the database.
    for (int i = 0; i < count; ++i) {
        const MemoryMessage m = message(i, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s);
        mails->add(std::make_shared<TOrvMail>(m.direction, m.uniqueId, m.date, m.subject, m.from, m.to, false));
    }
    TOrvMailContact contact;
    QVERIFY(contact.Open(m_profile->path(), {}));
    QVERIFY(contact.SaveEmail(TestProfile::Site, u"tester"_s, *mails->at(3), m_alfa));

    // The reloader works on the shared list and the opened contact database. wait blocks up to ten
    // seconds for it to end.
    TOrvMailContactReloader reloader(mails, &contact);
    QSignalSpy status(&reloader, &TOrvMailAction::statusChanged);
    reloader.start();
    QVERIFY(reloader.wait(10000));

    QStringList reported;
    for (const QList<QVariant> &args : std::as_const(status))
        reported << args.at(0).toString();
    // Reports go in steps of five from firstPercent to 100, followed by one final 0 percent
    // report.
    QStringList expected;
    for (int percent = firstPercent; percent <= 100; percent += 5)
        expected << u"Probíhá načítaní vazeb (%1%)"_s.arg(percent);
    expected << u"Probíhá načítaní vazeb (0%)"_s;
    QCOMPARE(reported, expected);

    // Links are loaded for every message, stored or not.
    for (int i = 0; i < count; ++i) {
        const TOrvMailPtr mail = mails->at(i);
        QVERIFY(mail->Loaded() & TOrvMail::LoadedLinks);
        QCOMPARE(mail->InDatabase(), i == 3);
    }
    QVERIFY(mails->at(3)->LinkedFirms().contains(u"Alfa"_s));
}

// One automatic-import scenario: which automats and question are on, the answer given, the
// direction and address of the messages, and the expected rows and LINK kind.
struct AutomatCase
{
    bool inbox = true;
    bool outbox = false;
    bool prompt = false;
    Orv::MsgButton answer = Orv::MsgButton::Yes;
    TOrvMailDirection direction = TOrvMailDirection::Inbox;
    QString address;
    int copies = 1; // messages with that address
    int stored = 0; // EMAIL rows after the run
    int linkId = 0; // their LINK kind
};
Q_DECLARE_METATYPE(AutomatCase)

void tst_TOrvMailManager::automaticImport_data()
{
    QTest::addColumn<AutomatCase>("c");
    const auto in = TOrvMailDirection::Inbox;
    const auto out = TOrvMailDirection::Outbox;
    const auto No = Orv::MsgButton::No;
    const auto Yes = Orv::MsgButton::Yes;
    //                                            inbox  outbox prompt answer dir  address               copies stored link
    QTest::newRow("received from a firm") << AutomatCase{true, false, false, Yes, in, u"jan@alfa.cz"_s, 1, 1, 26};
    QTest::newRow("received from a person") << AutomatCase{true, false, false, Yes, in, u"eva@nova.cz"_s, 1, 1, 27};
    QTest::newRow("two from a firm") << AutomatCase{true, false, false, Yes, in, u"jan@alfa.cz"_s, 2, 2, 26};
    // The shared address matches both a firm and a person, so nothing is stored even with both
    // automats on.
    QTest::newRow("address at firm and person")
        << AutomatCase{true, true, false, Yes, in, u"spolecna@beta.cz"_s, 1, 0, 0};
    QTest::newRow("unknown address") << AutomatCase{true, true, false, Yes, in, u"cizi@x.cz"_s, 1, 0, 0};
    // The profile database compares TELEFON ignoring letter case.
    QTest::newRow("address in other letter case")
        << AutomatCase{true, true, false, Yes, in, u"Jan@Alfa.cz"_s, 1, 1, 26};
    // Each automat handles only its own direction.
    QTest::newRow("sent, only inbox automat") << AutomatCase{true, false, false, Yes, out, u"jan@alfa.cz"_s, 1, 0, 0};
    QTest::newRow("sent, outbox automat") << AutomatCase{false, true, false, Yes, out, u"jan@alfa.cz"_s, 1, 1, 26};
    QTest::newRow("received, only outbox automat")
        << AutomatCase{false, true, false, Yes, in, u"jan@alfa.cz"_s, 1, 0, 0};
    QTest::newRow("question answered Yes") << AutomatCase{true, false, true, Yes, in, u"jan@alfa.cz"_s, 1, 1, 26};
    QTest::newRow("question answered No") << AutomatCase{true, false, true, No, in, u"jan@alfa.cz"_s, 1, 0, 0};
}

// Download, automatic import and reload, twice: the second run stores nothing new, asks
// only about messages still not stored, and tells the host nothing.
void tst_TOrvMailManager::automaticImport()
{
    QFETCH(AutomatCase, c);
    TOrvMailGlobalSettings &settings = TOrvMailGlobalSettings::instance();
    settings.InboxAutomat = c.inbox;
    settings.OutboxAutomat = c.outbox;
    settings.PromptForImport = c.prompt;
    Orv::ScriptedMessageService answers(c.answer);
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(answers));

    QList<MemoryMessage> messages;
    for (int i = 0; i < c.copies; ++i)
        messages << message(i, c.direction, c.address);
    // A message from an unknown address is always added. It is never stored and never asked about.
    messages << message(99, TOrvMailDirection::Inbox, u"cizi@x.cz"_s);
    TOrvMailManager manager({memoryClient(messages)});
    QVERIFY(manager.OpenDatabase(m_profile->path()));

    QVERIFY(runToEnd(manager, TOrvMailManager::Everything));
    // The LASTCEM counter must follow the EMAIL rows, and each stored message has exactly one LINK
    // row, all of the expected kind.
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), c.stored);
    QCOMPARE(m_profile->counter(u"LASTCEM"_s), qint64(c.stored));
    QCOMPARE(m_profile->rowCount(u"LINK"_s), c.stored);
    if (c.stored > 0) {
        QCOMPARE(
            m_profile->connection().scalar(u"SELECT COUNT(*) FROM \"LINK\" WHERE \"ID\" = ?"_s, {c.linkId}).toInt(),
            c.stored);
    }
    // One question per matching copy when prompting is on.
    const int questions = c.prompt ? c.copies : 0;
    QCOMPARE(answers.requests().size(), questions);
    if (c.prompt) {
        QCOMPARE(answers.requests().first().caption, u"Importovat e-mail do ORVANTA Velmora ?"_s);
        QCOMPARE(answers.requests().first().text,
                 u"Subjekt v Velmora: Alfa s.r.o.\r\nUlice: Dlouhá 1\r\nMísto: Praha\r\nPsč: 110 00\r\n\r\n"
                 "Importovaný e-mail: Zpráva 0\r\nOdesílatel: jan@alfa.cz\r\nPříjemce: ja@orvanta.cz"_s);
    }
    // The reloader after the import marks what was stored.
    int marked = 0;
    for (const TOrvMailPtr &mail : manager.mails()->snapshot())
        marked += mail->InDatabase() ? 1 : 0;
    QCOMPARE(marked, c.stored);
    // QTRY because the refresh is posted to the host log and arrives later. A run that stored
    // something sends exactly one refresh.
    QTRY_COMPARE(m_host->count(Host::MsgRefresh), c.stored > 0 ? 1 : 0);

    m_host->clear();
    // A second run with the same manager and client must not store the same messages again.
    QVERIFY(runToEnd(manager, TOrvMailManager::Everything));
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), c.stored);
    // LASTCL must also equal the stored rows after the second run.
    QCOMPARE(m_profile->counter(u"LASTCL"_s), qint64(c.stored));
    // A message left unstored by "No" is offered again.
    QCOMPARE(answers.requests().size(), questions + (c.stored == 0 ? questions : 0));
    // Gives a late refresh time to arrive before checking that none came.
    QTest::qWait(50);
    QCOMPARE(m_host->count(Host::MsgRefresh), 0);
}

void tst_TOrvMailManager::stopWhileQuestionIsOpen()
{
    TOrvMailGlobalSettings &settings = TOrvMailGlobalSettings::instance();
    settings.InboxAutomat = true;
    settings.PromptForImport = true;
    auto service = std::make_unique<StoppingMessageService>();
    // The raw pointer is taken before ownership moves into install.
    StoppingMessageService *questions = service.get();
    Orv::MessageService::install(std::move(service));

    TOrvMailManager manager({memoryClient({message(1, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s),
                                           message(2, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s)})});
    // Set after construction, because the manager needs the service installed before it exists.
    questions->manager = &manager;
    QVERIFY(manager.OpenDatabase(m_profile->path()));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(runToEnd(manager, TOrvMailManager::Everything));
    // The stop must end the run well before the runToEnd limit.
    QVERIFY(timer.elapsed() < 5000);
    // Only the first message is asked about. The stop ends the import before the second, and the
    // late Yes stores nothing.
    QCOMPARE(questions->asked, 1);
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 0);
    // The downloaded messages stay in the list after the stop.
    QCOMPARE(manager.mails()->count(), 2);
}

void tst_TOrvMailManager::failedImportBatchLeavesCountersEqualToRows()
{
    std::unique_ptr<TOrvMailManager> manager;
    QVERIFY(failEveryStep(
        [&]() -> Db::Connection & {
            // The previous manager is released first, so it no longer holds the database of the
            // profile that init replaces.
            manager.reset();
            init(); // a fresh profile for every step that fails
            TOrvMailGlobalSettings::instance().InboxAutomat = true;
            manager = std::make_unique<TOrvMailManager>(QList<TOrvMailManager::ClientFactory>{
                memoryClient({message(1, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s),
                              message(2, TOrvMailDirection::Inbox, u"eva@nova.cz"_s)})});
            if (!manager->OpenDatabase(m_profile->path()))
                throw EOrvSystemError(u"Profil nelze otevřít."_s, m_profile->path());
            // The manager's own connection goes to the fault loop.
            return *manager->contact().dataSource().connection();
        },
        [&] { QVERIFY(runToEnd(*manager, TOrvMailManager::Download | TOrvMailManager::AutoImport)); },
        [&](const FaultRun &run) {
            // The manager reports a failed worker instead of throwing.
            QVERIFY(!run.threw);
            // On every step, faulted or not, each counter must equal the row count of its table.
            const qint64 emails = m_profile->rowCount(u"EMAIL"_s);
            QCOMPARE(m_profile->counter(u"LASTCEM"_s), emails);
            QCOMPARE(m_profile->counter(u"LASTCL"_s), m_profile->rowCount(u"LINK"_s));
            if (run.completed) {
                QCOMPARE(emails, 2); // every step has been failed once
                return;
            }
            // A failed save takes its whole batch back (0 stored); a failed look-up only means
            // "no subject" for that one message (1 stored).
            QVERIFY2(emails < 2, qPrintable(u"fault at step %1"_s.arg(run.step)));
        }));
}

void tst_TOrvMailManager::failedWorkerIsReportedAndNextStarts()
{
    TOrvMailGlobalSettings::instance().InboxAutomat = true;
    TOrvMailManager manager({memoryClient({message(1, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s),
                                           message(2, TOrvMailDirection::Inbox, u"eva@nova.cz"_s)})});
    QVERIFY(manager.OpenDatabase(m_profile->path()));
    QSignalSpy failed(&manager, &TOrvMailManager::workerFailed);
    QSignalSpy status(&manager, &TOrvMailManager::statusChanged);
    // The automatic import's first query fails.
    manager.contact().dataSource().connection()->failStep(1);

    // The failure is reported through workerFailed, yet the run still finishes once.
    QVERIFY(runToEnd(manager, TOrvMailManager::Everything));
    QCOMPARE(failed.size(), 1);
    const QString failure = failed.first().at(0).toString();
    QVERIFY2(failure.startsWith(u"Automatizovaný import selhal: "_s), qPrintable(failure));
    bool shown = false;
    for (const QList<QVariant> &args : std::as_const(status))
        shown = shown || args.at(0).toString() == failure;
    QVERIFY(shown);
    QCOMPARE(manager.Status().kind, quint8(TOrvMailManagerStatus::Failed));
    // The final status keeps the download total and appends the failure in parentheses.
    QCOMPARE(manager.Status().text, u"Celkový počet načtených e-mailů: 2 ("_s + failure + u')');
    // The reloader still ran.
    for (const TOrvMailPtr &mail : manager.mails()->snapshot())
        QVERIFY(mail->Loaded() & TOrvMail::LoadedLinks);

    // The next run starts clean.
    QVERIFY(runToEnd(manager, TOrvMailManager::Reload));
    // A Reload after the failure ends Idle, with the bare total and no failure text.
    QCOMPARE(manager.Status().kind, quint8(TOrvMailManagerStatus::Idle));
    QCOMPARE(manager.Status().text, u"Celkový počet načtených e-mailů: 2"_s);
}

void tst_TOrvMailManager::stopDuringDownloadKeepsWhatWasRead()
{
    QList<MemoryMessage> messages;
    for (int i = 0; i < 40; ++i)
        messages << message(i, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s);
    // The client holds after 20 of the 40 messages until it is stopped.
    TOrvMailManager manager({memoryClient(messages, true, 20)});
    QSignalSpy started(&manager, &TOrvMailManager::started);
    QSignalSpy finished(&manager, &TOrvMailManager::finished);
    // No database is opened; this test needs only the download.
    QVERIFY(manager.Start(TOrvMailManager::Everything));
    // started is already emitted when Start returns.
    QCOMPARE(started.size(), 1);
    QTRY_COMPARE(manager.mails()->count(), 20); // the download now waits for the stop
    // The worker is writing those messages: a sort change must not list them.
    QCOMPARE(manager.FillLists(0, 0).inbox.size(), 0);

    // StopAll ends the run at once: finished is already counted when it returns.
    manager.StopAll();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!manager.IsRunning());
    // Nothing of the stopped run comes later: neither the rest of the store nor its queued workers.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(manager.mails()->count(), 20);
    // Once the run is over, a sort change lists all 20 messages that were read.
    QCOMPARE(manager.FillLists(1, 1).inbox.size(), 20);
}

void tst_TOrvMailManager::withoutClientAsksToSetUp()
{
    // No factory provides this ID, so the manager starts without a client.
    TOrvMailGlobalSettings::instance().MailClientID = u"outlook2k"_s;
    Orv::ScriptedMessageService answers(Orv::MsgButton::Yes);
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(answers));
    TOrvMailManager manager({memoryClient({message(1, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s)})});
    QVERIFY(!manager.currentClient());
    int dialogs = 0;
    // The dialog stores the first available client's section as the ID, and the manager then
    // selects that client.
    manager.setSettingsDialog([&](const QList<TOrvMailClient *> &clients) {
        ++dialogs;
        TOrvMailGlobalSettings::instance().MailClientID = clients.first()->settings()->GetSection();
        return true;
    });
    QSignalSpy started(&manager, &TOrvMailManager::started);

    // Start refuses. It asks whether to set up now, and the scripted Yes opens the dialog once,
    // but this call itself starts nothing.
    QVERIFY(!manager.Start(TOrvMailManager::Everything));
    QCOMPARE(started.size(), 0);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().caption, u"Neplatné nastavení"_s);
    QCOMPARE(answers.requests().first().text,
             u"Import e-mailů dosud nebyl nastaven.\r\nPřejete si program nastavit nyní ?"_s);
    QCOMPARE(dialogs, 1);
    // The dialog's choice takes effect without rebuilding the manager.
    QVERIFY(manager.currentClient());
    QVERIFY(runToEnd(manager, TOrvMailManager::Download));
    QCOMPARE(manager.mails()->count(), 1);
}

void tst_TOrvMailManager::keepsOnlyAvailableClients()
{
    const auto throwing = []() -> std::unique_ptr<TOrvMailClient> { throw std::runtime_error("no store"); };
    // Only the last of the four factories yields a usable client: one reports unavailable, one
    // throws and one is null.
    TOrvMailManager manager({memoryClient({}, false), throwing, nullptr,
                             memoryClient({message(1, TOrvMailDirection::Inbox, u"a@b.cz"_s)})});
    QCOMPARE(manager.clients().size(), 1);
    // It becomes current because init selected the memory client.
    QCOMPARE(manager.currentClient(), manager.clients().first());
    manager.SelectClient(u"Memory"_s); // section names compare exactly
    QVERIFY(!manager.currentClient());
}

void tst_TOrvMailManager::loadDetail()
{
    // The list address is only a display name; detailFrom is the address the detail load delivers.
    MemoryMessage m = message(1, TOrvMailDirection::Inbox, u"Jan Novák"_s);
    m.detailFrom = u"jan@alfa.cz"_s;
    m.attachments << MemoryMessage::Attachment{u"a.txt"_s, "A"};
    TOrvMailManager manager({memoryClient({m})});
    QVERIFY(manager.OpenDatabase(m_profile->path()));
    QVERIFY(runToEnd(manager, TOrvMailManager::Download));
    const TOrvMailPtr mail = manager.mails()->at(0);
    auto *client = static_cast<TOrvMemoryMailClient *>(manager.currentClient());

    // A detail load fills every part, replaces From with the detail address and lists the
    // attachment.
    QVERIFY(manager.LoadDetail(*mail, false));
    QCOMPARE(mail->Loaded(), TOrvMail::LoadedParts(TOrvMail::LoadedAll));
    QCOMPARE(mail->From(), u"jan@alfa.cz"_s);
    QCOMPARE(mail->attachmentList(), QStringList{u"a.txt"_s});
    QVERIFY(!mail->InDatabase());
    // A second non-forced load is served without calling the client again.
    QVERIFY(manager.LoadDetail(*mail, false));
    QCOMPARE(client->loadDetailCalls(), 1);

    // Stored meanwhile: only a forced load sees it.
    QVERIFY(manager.contact().SaveEmail(TestProfile::Site, u"tester"_s, *mail, m_alfa));
    // A non-forced load keeps the cached state, so the new database record stays unseen. Only the
    // forced load asks the client again.
    QVERIFY(manager.LoadDetail(*mail, false));
    QVERIFY(!mail->InDatabase());
    QVERIFY(manager.LoadDetail(*mail, true));
    QCOMPARE(client->loadDetailCalls(), 2);
    QVERIFY(mail->InDatabase());
}

void tst_TOrvMailManager::settingsDirectoryAppliesAtOnce()
{
    // Makes the firm the current subject in the published contact info.
    Host::ContactInfo info = Host::ContactInfo::read();
    info.subject = m_alfa;
    info.write();
    MemoryMessage m = message(1, TOrvMailDirection::Inbox, u"jan@alfa.cz"_s);
    m.attachments << MemoryMessage::Attachment{u"faktura.pdf"_s, "PDF"};
    TOrvMailManager manager({memoryClient({m})});
    QVERIFY(manager.OpenDatabase(m_profile->path())); // no DataPath yet
    QTemporaryDir attachments;
    manager.setSettingsDialog([&](const QList<TOrvMailClient *> &) {
        TOrvMailGlobalSettings::instance().DataPath = attachments.path();
        return true;
    });
    // The dialog sets DataPath after the database is already open; the save below must use the new
    // path without reopening.
    QVERIFY(manager.RunSettingsDialog());
    QVERIFY(runToEnd(manager, TOrvMailManager::Download));
    const TOrvMailPtr mail = manager.mails()->at(0);
    // The detail load brings in the attachment that the save then writes out.
    QVERIFY(manager.LoadDetail(*mail, false));

    const TOrvMailSaver::Result result = manager.SaveMessage(*mail, {0});
    QVERIFY(result.saved);
    QCOMPARE(result.documents, QStringList{attachments.filePath(u"faktura.pdf"_s)});
    QVERIFY(QFile::exists(attachments.filePath(u"faktura.pdf"_s)));
    // One DOCUMENT row for the one attachment.
    QCOMPARE(m_profile->rowCount(u"DOCUMENT"_s), 1);
}

void tst_TOrvMailManager::secondInstancePostsBringToFront()
{
    // Receives the messages posted to the main window class.
    WindowMessageLog mainWindow(MailHostMessages::mainWindowClass());
    QVERIFY(mainWindow.listening());
    {
        TOrvMailImportInstance first;
        QVERIFY(first.tryStart());
        TOrvMailImportInstance second;
        // The second instance fails to start and posts a bring-to-front request to the main
        // window.
        QVERIFY(!second.tryStart());
        QTRY_COMPARE(mainWindow.messages(), (QList<Ipc::WindowMessage>{{Host::MsgBringToFront, 0, 0}}));
    }
    // The first copy ended: the next one is the first again and posts nothing.
    TOrvMailImportInstance next;
    // Both earlier instances are destroyed, so this one starts as the first.
    QVERIFY(next.tryStart());
    QTest::qWait(50);
    // Still only the earlier message: a first instance posts nothing.
    QCOMPARE(mainWindow.messages().size(), 1);
}

QTEST_GUILESS_MAIN(tst_TOrvMailManager)
#include "tst_TOrvMailManager.moc"
