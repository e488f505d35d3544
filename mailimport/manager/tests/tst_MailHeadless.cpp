/*
 * Runs the built mail import program as a child process in headless mode against a temporary
 * profile, a generated mail store and ini files under a temporary config home. It then checks the
 * program's stdout lines, its stderr status text, the database rows and counters, the stored
 * attachment files and the window messages the host receives. initTestCase builds the shared
 * fixture and asks the program for folder ids, which it appends to the ini. The slots run in
 * declaration order on that shared state, so rows stored by the import test are still there for
 * badInput, and hostileTextIsNotPrinted, which adds a message to the store, comes last.
 * unusableStoreSaysWhy uses a config home and store files of its own.
 */
#include "mailimport/manager/MailHostMessages.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/TestDirectory.h"
#include "testsupport/TestProfile.h"
#include "testsupport/WindowMessageLog.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/HostWindows.h"

#include "platform/eml/StoreBuilder.h"

#include "contactdb/Connection.h"
#include "contactdb/RowSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Mail;
using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;
using Orv::Test::WindowMessageLog;

namespace {

// The outcome of one child run; exitCode stays -1 when the program timed out or did not exit
// normally, and both outputs are empty after a timeout.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// The whole road from a shell's point of view: a profile, a Windows Mail store and the
// program's ini files; the headless program downloads, imports automatically, reloads and
// saves, and tells the host.
class tst_MailHeadless : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadImportReloadSave();
    void badInput_data();
    void badInput();
    void hostileTextIsNotPrinted();
    void unusableStoreSaysWhy_data();
    void unusableStoreSaysWhy();

private:
    // An empty configHome means the shared temporary config directory.
    Run run(const QStringList &args, const QString &configHome = {});
    // The program's ini files live in the orvanta directory under the config home that
    // XDG_CONFIG_HOME points to.
    QString programFile(const QString &name) const { return m_config.filePath(u"orvanta/"_s + name); }
    void writeContactInfo(const Host::TContactObject &subject);
    QString messageId(const QString &id) const;
    // Empty pieces are dropped, so a trailing newline adds no line.
    QStringList linesOf(const QString &text) const { return text.split(u'\n', Qt::SkipEmptyParts); }

    QTemporaryDir m_config;
    QTemporaryDir m_work;
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<WindowMessageLog> m_host;
    // Contacts made in initTestCase; their key fields appear in the expected link texts and in the
    // SQL checks.
    Host::TContactObject m_alfa, m_beta, m_eva, m_petr;
};

void tst_MailHeadless::initTestCase()
{
    QVERIFY(m_config.isValid() && m_work.isValid());
    // Points this process at the temporary config home as well; each child is given it explicitly
    // in run().
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QVERIFY(QDir().mkpath(m_config.filePath(u"orvanta"_s)));
    m_host = std::make_unique<WindowMessageLog>();
    // Without the listener there would be no host window to receive refresh messages, and none of
    // the refresh checks could pass.
    QVERIFY(m_host->listening());

    m_profile = std::make_unique<TestProfile>();
    m_alfa = addFirm(*m_profile, u"Alfa"_s, u"a.s."_s);
    addAddress(*m_profile, m_alfa, u"jan.novak@alfa.cz"_s);
    m_beta = addFirm(*m_profile, u"Beta"_s, u"s.r.o."_s);
    m_eva = addPerson(*m_profile, u"Eva"_s, u"Svobodová"_s);
    // The same address belongs to a firm and to a person; the import test expects messages with
    // this address to stay unstored.
    addAddress(*m_profile, m_beta, u"eva.svobodova@beta.cz"_s); // at a firm and a person
    addAddress(*m_profile, m_eva, u"eva.svobodova@beta.cz"_s);
    m_petr = addPerson(*m_profile, u"Petr"_s, u"Malý"_s);
    addAddress(*m_profile, m_petr, u"petr@gama.cz"_s);

    // Inbox 0..7 and sent 0..5 go to the four addresses in turn; every third has an attachment.
    Eml::StoreBuilder store(m_work.filePath(u"store"_s), Eml::StoreBuilder::Layout::WindowsMail);
    Eml::StoreBuilder::Sample sample;
    // 8 inbox and 6 sent messages give the 14 listed lines. With the four addresses used in turn,
    // jan.novak gets inbox 0 and 4 and sent 0 and 4, and petr gets inbox 3 and 7 and sent 3: the 4
    // and 3 links and the 7 stored messages checked later.
    sample.inboxCount = 8;
    sample.sentCount = 6;
    sample.addresses = {u"jan.novak@alfa.cz"_s, u"eva.svobodova@beta.cz"_s, u"nekdo@nikde.cz"_s, u"petr@gama.cz"_s};
    sample.attachmentEvery = 3;
    store.writeSample(sample);

    QVERIFY(QDir().mkpath(m_work.filePath(u"prilohy"_s)));
    // Points the configured client at the generated store.
    QVERIFY(Orv::Test::writeFile(programFile(u"mailstores.ini"_s),
                                 u"[outlookexpress]\r\nStore=%1\r\n"_s.arg(m_work.filePath(u"store"_s)).toUtf8()));
    // Turns on automatic import for both directions together with the import question, sets sort
    // mode 0 for both lists, and makes DataPath the attachment directory.
    QVERIFY(Orv::Test::writeFile(
        programFile(u"OrvantaMailImport.ini"_s),
        u"[Global]\r\nMailClientID=outlookexpress\r\nDataPath=%1/\r\nInboxAutomat=1\r\nOutboxAutomat=1\r\n"
        "PromptForImport=1\r\nInboxSortMode=0\r\nOutboxSortMode=0\r\n"_s.arg(m_work.filePath(u"prilohy"_s))
            .toUtf8()));
    // No subject is open in the host yet.
    writeContactInfo({});

    // As a script would: list the client's folders and choose the inbox and the sent folder.
    const Run folders = run({u"--headless"_s, u"--folders"_s});
    QVERIFY2(folders.exitCode == 0, qPrintable(folders.err));
    QString inboxId, outboxId;
    // Each line holds an id, a name and a message count separated by tabs; the ids of the folders
    // named Inbox and Sent Items are kept.
    for (const QString &line : linesOf(folders.out)) {
        const QStringList f = line.split(u'\t');
        QCOMPARE(f.size(), 3);
        if (f.at(1) == u"Inbox")
            inboxId = f.at(0);
        else if (f.at(1) == u"Sent Items")
            outboxId = f.at(0);
    }
    QVERIFY(!inboxId.isEmpty() && !outboxId.isEmpty());
    QFile ini(programFile(u"OrvantaMailImport.ini"_s));
    // The client's folder section is appended after [Global], so every later run reads both
    // sections.
    QVERIFY(ini.open(QIODevice::Append));
    ini.write(u"[outlookexpress]\r\nInboxID=%1\r\nInboxName=Inbox\r\nOutboxID=%2\r\nOutboxName=Sent Items\r\n"_s
                  .arg(inboxId, outboxId)
                  .toUtf8());
}

QString tst_MailHeadless::messageId(const QString &id) const
{
    return u'<' + id + u'>'; // the client keeps the Message-ID header as written
}

void tst_MailHeadless::writeContactInfo(const Host::TContactObject &subject)
{
    Host::ContactInfo info;
    info.subject = subject;
    // The subject name stays the same whichever subject is passed, the empty one included.
    info.subjectName = u"Beta s.r.o."_s;
    info.site = TestProfile::Site;
    info.profileName = u"Test"_s;
    info.profilePath = m_profile->path();
    info.userName = u"tester"_s;
    // domName is the CREATOR value the import test expects in the EMAIL rows.
    info.domName = u"TEST\\tester"_s;
    info.write(programFile(u"ContactInfo.ini"_s));
}

Run tst_MailHeadless::run(const QStringList &args, const QString &configHome)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each child gets its config home explicitly, so one test can point its runs at a directory of
    // its own.
    environment.insert(u"XDG_CONFIG_HOME"_s, configHome.isEmpty() ? m_config.path() : configHome);
    process.setProcessEnvironment(environment);
    // MAILIMPORT_PROGRAM is the program path given by the build.
    process.start(QStringLiteral(MAILIMPORT_PROGRAM), args);
    // A run longer than 60 s yields the default Run, which every exit-code check then fails.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void tst_MailHeadless::downloadImportReloadSave()
{
    // Download, automatic import (answered Yes) and reload.
    Run first = run({u"--headless"_s, u"--yes"_s});
    // --yes answers the import question with Yes for every message.
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QStringList lines = linesOf(first.out);
    // One line per downloaded message: 8 inbox plus 6 sent.
    QCOMPARE(lines.size(), 14);
    int stored = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(u'\t');
        QCOMPARE(f.size(), 10);
        // Field 0 is the direction; for an inbox message ("0") the other party is in field 3,
        // otherwise in field 4.
        const QString address = f.at(0) == u"0" ? f.at(3) : f.at(4);
        const bool owned = address == u"jan.novak@alfa.cz" || address == u"petr@gama.cz";
        // Field 7 is the stored flag: it is 1 only for jan.novak and petr, each of which belongs
        // to one contact, while the shared and the unknown addresses stay 0.
        QVERIFY2(f.at(7) == (owned ? u"1"_s : u"0"_s), qPrintable(line));
        if (address == u"jan.novak@alfa.cz")
            QCOMPARE(f.at(8), u"Alfa [%1,%2]"_s.arg(m_alfa.key.cpc).arg(m_alfa.key.c));
        if (address == u"petr@gama.cz")
            QCOMPARE(f.at(9), u"Petr Malý [%1,%2]"_s.arg(m_petr.key.cpc).arg(m_petr.key.c));
        stored += owned ? 1 : 0;
    }
    // Inbox first, oldest first (sort mode 0).
    QVERIFY2(lines.first().startsWith(u"0\t2024-01-01T08:00:00\t"_s + messageId(u"i.0@orvanta.test"_s) + u'\t'),
             qPrintable(lines.first()));
    // 4 messages for jan.novak plus 3 for petr.
    QCOMPARE(stored, 7);
    // Status text goes to stderr: the automat's progress prefix and the total from Status().
    QVERIFY(first.err.contains(u"Probíhá automatizovaný import ("_s));
    QVERIFY(first.err.contains(u"Celkový počet načtených e-mailů: 14"_s));
    // The diagnostic log of the client's address parsing is written when the run ends.
    const QString log = QString::fromUtf8(Orv::Test::readFile(programFile(u"!Log.txt"_s)));
    QVERIFY2(log.contains(u"  EA Start: "_s) && log.contains(u"  EA End: jan.novak@alfa.cz\n"_s),
             qPrintable(log.left(400)));

    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 7);
    QCOMPARE(m_profile->rowCount(u"LINK"_s), 7);
    Db::Connection &db = m_profile->connection();
    // Links with ID 26 carry Alfa's key and those with ID 27 carry Petr's, matching the 4 + 3
    // split.
    QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM \"LINK\" WHERE \"ID\" = 26 AND \"CX\" = ?"_s, {m_alfa.key.c}).toInt(), 4);
    QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM \"LINK\" WHERE \"ID\" = 27 AND \"CX\" = ?"_s, {m_petr.key.c}).toInt(), 3);
    // Every stored e-mail records the domain user from ContactInfo.ini and the profile's site.
    QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM \"EMAIL\" WHERE \"CREATOR\" = 'TEST\\tester' AND \"CPCEM\" = ?"_s,
                       {TestProfile::Site})
                 .toInt(),
             7);
    // Both counters equal the 7 stored e-mails and links.
    QCOMPARE(m_profile->counter(u"LASTCEM"_s), 7);
    QCOMPARE(m_profile->counter(u"LASTCL"_s), 7);
    // The automatic import adds no document rows.
    QCOMPARE(m_profile->rowCount(u"DOCUMENT"_s), 0);
    // Exactly one refresh for the whole run; QTRY waits because the message is recorded on the
    // listener's thread.
    QTRY_COMPARE(m_host->messages(), (QList<Ipc::WindowMessage>{{Host::MsgRefresh, 0, 0}}));

    // Again, answering No: nothing new, nothing asked (all owned messages are stored), no refresh.
    m_host->clear();
    // Without --yes the question would be answered No, but the owned messages are already stored,
    // so none is asked.
    Run second = run({u"--headless"_s});
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    // The identical output shows that the reload marks the same messages as stored and linked.
    QCOMPARE(linesOf(second.out), lines);
    QVERIFY(!second.err.contains(u"Importovat e-mail"_s));
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 7);
    QCOMPARE(m_profile->counter(u"LASTCL"_s), 7);

    // Save an unmatched message with its attachment to the firm open in the host.
    writeContactInfo(m_beta);
    Run save = run({u"--headless"_s, u"--save"_s, messageId(u"i.6@orvanta.test"_s), u"--attach"_s, u"all"_s});
    QVERIFY2(save.exitCode == 0, qPrintable(save.err));
    const QStringList saved = linesOf(save.out);
    QCOMPARE(saved.size(), 1);
    // The line ends with the stored flag 1, the firm link to Beta and an empty person field.
    QVERIFY2(saved.first().endsWith(u"\t1\t1\tBeta [%1,%2]\t"_s.arg(m_beta.key.cpc).arg(m_beta.key.c)),
             qPrintable(saved.first()));
    // One more e-mail and one more link, 8 of each.
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 8);
    QCOMPARE(m_profile->counter(u"LASTCL"_s), 8);
    // The attachment becomes a single document row with ID 51 for Beta, its file name as the
    // description and a copy under DataPath.
    const Db::RowSet documents = db.query(u"SELECT \"ID\", \"CX\", \"DESC\", \"PATH\" FROM \"DOCUMENT\""_s);
    QCOMPARE(documents.recordCount(), 1);
    QCOMPARE(documents.value(0, u"ID"_s).toInt(), 51);
    QCOMPARE(documents.value(0, u"CX"_s).toInt(), m_beta.key.c);
    QCOMPARE(documents.value(0, u"DESC"_s).toString(), u"příloha-6.txt"_s);
    QFile attachment(documents.value(0, u"PATH"_s).toString());
    QVERIFY(attachment.fileName().startsWith(m_work.filePath(u"prilohy/"_s)));
    QVERIFY(attachment.open(QIODevice::ReadOnly));
    QCOMPARE(attachment.readAll(), QByteArray("obsah 6"));
    // One document row, so the document counter is 1.
    QCOMPARE(m_profile->counter(u"LASTCT"_s), 1);
    QTRY_COMPARE(m_host->messages(), (QList<Ipc::WindowMessage>{{Host::MsgRefresh, 0, 0}}));
}

void tst_MailHeadless::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // expected in stdout or stderr

    // Exit codes: 0 for help and the folder listing, 2 for a bad command line, 1 when a valid
    // request fails.
    QTest::newRow("help") << QStringList{u"--headless"_s, u"--help"_s} << 0 << u"Usage: OrvantaMailImport"_s;
    // Sent Items with 6 messages; this row runs before hostileTextIsNotPrinted adds a message to
    // the inbox.
    QTest::newRow("folders") << QStringList{u"--headless"_s, u"--folders"_s} << 0 << u"\tSent Items\t6"_s;
    QTest::newRow("unknown option") << QStringList{u"--headless"_s, u"--fast"_s} << 2 << u"Neznámý argument: --fast"_s;
    // 8 is rejected as out of range, while the values 1 and 5 used in later runs are accepted.
    QTest::newRow("start out of range") << QStringList{u"--headless"_s, u"--start"_s, u"8"_s} << 2 << u"--start"_s;
    QTest::newRow("start not a number") << QStringList{u"--headless"_s, u"--start"_s, u"vse"_s} << 2 << u"--start"_s;
    QTest::newRow("save without id") << QStringList{u"--headless"_s, u"--save"_s} << 2 << u"potřebuje hodnotu"_s;
    // --attach is only valid together with --save.
    QTest::newRow("attach without save") << QStringList{u"--headless"_s, u"--attach"_s, u"none"_s} << 2
                                         << u"--attach"_s;
    QTest::newRow("save of an unknown message")
        << QStringList{u"--headless"_s, u"--save"_s, u"neni@nikde"_s} << 1 << u"nebyl nalezen"_s;
    // i.3 exists but has no attachment of that name, and the error quotes the name.
    QTest::newRow("save of an unknown attachment")
        << QStringList{u"--headless"_s, u"--save"_s, messageId(u"i.3@orvanta.test"_s), u"--attach"_s, u"jina.txt"_s}
        << 1 << u"nemá přílohu „jina.txt“"_s;
}

// Bad input gets a clear message and a non-zero code, and stores nothing.
void tst_MailHeadless::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    // A subject is open in the host, so a failed save cannot be blamed on a missing target.
    writeContactInfo(m_beta);
    const int emails = m_profile->rowCount(u"EMAIL"_s);
    const Run result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(output) || result.err.contains(output), qPrintable(result.out + result.err));
    // Whatever failed, the EMAIL row count is unchanged.
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), emails);
}

// Escape sequences and other controls in a message reach the terminal neither in the listed
// lines nor in the status lines (here the import question, which quotes the subject). Runs
// last: it adds a message to the store.
void tst_MailHeadless::hostileTextIsNotPrinted()
{
    const QString esc = u"\u001B"_s;
    // An OSC title sequence, BEL, a CSI screen clear, the single-code-unit C1 CSI (U+009B) and a
    // carriage return.
    const QString subject = esc + u"]0;podvod\u0007"_s + esc + u"[2J\u009B31mPozor\rOK"_s;
    Eml::StoreBuilder store(m_work.filePath(u"store"_s), Eml::StoreBuilder::Layout::WindowsMail);
    Eml::MailBuilder mail;
    // The sender's display name carries a hidden-text sequence, and the sender address is
    // jan.novak, so the automatic import offers this message.
    mail.from(u"jan.novak@alfa.cz"_s, esc + u"[8mskryty"_s)
        .to(u"ja@orvanta.cz"_s)
        .subject(subject)
        .date(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
        .messageId(u"zly@orvanta.test"_s)
        .plainBody(u"text"_s);
    QVERIFY(Orv::Test::writeFile(QDir(store.folderPath(Eml::StoreBuilder::inboxName())).filePath(u"zly.eml"_s),
                                 mail.build()));

    // Rejects C0 controls other than tab and newline, as well as DEL and the C1 range 0x80–0x9F.
    const auto printable = [](const QString &text) {
        for (const QChar c : text) {
            if (c != u'\t' && c != u'\n' && (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)))
                return false;
        }
        return true;
    };
    // Download and automatic import, the question answered No: nothing is stored.
    const int emails = m_profile->rowCount(u"EMAIL"_s);
    // Download plus automatic import without --yes, so the import question is answered No.
    const Run result = run({u"--headless"_s, u"--start"_s, u"5"_s});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), emails);

    // Exactly one listed line belongs to the added message.
    const QStringList hostile = result.out.split(u'\n').filter(u"zly@orvanta.test"_s);
    QCOMPARE(hostile.size(), 1);
    const QStringList fields = hostile.first().split(u'\t');
    QCOMPARE(fields.size(), 10);
    // Field 5 is the subject: every control becomes U+FFFD except the carriage return, which turns
    // into a space in the listed line.
    QCOMPARE(fields.at(5), u"\uFFFD]0;podvod\uFFFD\uFFFD[2J\uFFFD31mPozor OK"_s);
    QVERIFY2(printable(result.out), qPrintable(result.out));
    // The question on stderr quotes the subject with the carriage return replaced by U+FFFD as
    // well.
    QVERIFY2(result.err.contains(u"\uFFFD]0;podvod\uFFFD\uFFFD[2J\uFFFD31mPozor\uFFFDOK"_s), qPrintable(result.err));
    QVERIFY2(printable(result.err), qPrintable(result.err));
}

void tst_MailHeadless::unusableStoreSaysWhy_data()
{
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("stores"); // mailstores.ini; {dir} is the program directory
    QTest::addColumn<QString>("expected");

    QTest::newRow("damaged pst")
        << u"outlook2k"_s << u"[outlook2k]\r\nStore={dir}/posta.pst\r\n"_s
        << u"úložiště pošty klienta Microsoft Outlook nelze přečíst: Poštovní soubor „posta.pst“ "
           "nelze přečíst, je poškozený nebo to není soubor .pst."_s;
    QTest::newRow("missing pst") << u"outlook2k"_s << u"[outlook2k]\r\nStore={dir}/chybi.pst\r\n"_s
                                 << u"chybi.pst“ neexistuje."_s;
    QTest::newRow("store not configured")
        << u"outlook2k"_s << u"[notes7]\r\nStore={dir}/x.dxl\r\n"_s
        << u"Chyba: Pro poštovního klienta Microsoft Outlook není v souboru mailstores.ini nastaveno úložiště pošty."_s;
    QTest::newRow("missing windows mail folder") << u"outlookexpress"_s << u"[outlookexpress]\r\nStore={dir}/nic\r\n"_s
                                                 << u"nic“ neexistuje nebo ji nelze číst."_s;
    // An id that matches no client falls back to the not-set-up message.
    QTest::newRow("unknown client is not set up")
        << u"jiny"_s << u"[outlook2k]\r\nStore={dir}/posta.pst\r\n"_s << u"dosud nebyl nastaven"_s;
}

// A chosen client whose store cannot be used says which store and why, not that the import
// was never set up.
void tst_MailHeadless::unusableStoreSaysWhy()
{
    QFETCH(QString, clientId);
    QFETCH(QString, stores);
    QFETCH(QString, expected);
    // A config home of its own keeps the shared fixture's ini files untouched.
    QTemporaryDir config;
    const QString dir = config.filePath(u"orvanta"_s);
    QVERIFY(QDir().mkpath(dir));
    // A file under the damaged row's name whose content cannot be read as a store; the
    // missing-store rows name other files.
    QVERIFY(Orv::Test::writeFile(dir + u"/posta.pst"_s, "!BDN\x01\x02garbage, not a store"));
    QVERIFY(Orv::Test::writeFile(dir + u"/mailstores.ini"_s, QString(stores).replace(u"{dir}"_s, dir).toUtf8()));
    // Only MailClientID is set; the store comes from mailstores.ini.
    QVERIFY(Orv::Test::writeFile(dir + u"/OrvantaMailImport.ini"_s,
                                 u"[Global]\r\nMailClientID=%1\r\n"_s.arg(clientId).toUtf8()));

    // Download only, with the private config home.
    const Run result = run({u"--headless"_s, u"--start"_s, u"1"_s}, config.path());
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(expected), qPrintable(result.err));
    // The list of available clients is printed only for the unknown client id.
    QCOMPARE(result.err.contains(u"dostupní klienti"_s), clientId == u"jiny");
}

// No GUI application is needed, since the program under test runs as a child process.
QTEST_GUILESS_MAIN(tst_MailHeadless)
#include "tst_MailHeadless.moc"
