/*
 * Tests for TOrvMailSaver. Before each test, init() builds a fresh profile holding one firm, an
 * empty temporary attachment directory, an in-memory mail client and a scripted message service
 * that answers No unless a test queues another answer. Each test puts a message into the client,
 * saves it through save() or its own TOrvMailSaver, and then checks the returned Result, the files
 * on disk, the EMAIL, DOCUMENT and CONNECT rows, the profile counters and the dialogs that were
 * requested. cleanup() closes the shared contact so the next test's save() opens a new one.
 */
#include "mailimport/TOrvMailContact.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSaver.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/TestDirectory.h"
#include "testsupport/TestProfile.h"

#include "base/MessageService.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Mail;
using namespace Orv::Test;
using namespace Qt::StringLiterals;

namespace {

// A fixed timestamp keeps stored messages the same from run to run;
// identifierOfAnotherMessageIsRefused shifts it by three days to build a different message.
const QDateTime MailDate(QDate(2024, 3, 5), QTime(14, 7, 9));

} // namespace

class tst_TOrvMailSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void attachmentNamesStayInTheDirectory_data();
    void attachmentNamesStayInTheDirectory();
    void differentFileOfThatNameIsKept();
    void failedAttachmentGetsNoDocument();
    void withoutDirectoryNoAttachmentIsWritten_data();
    void withoutDirectoryNoAttachmentIsWritten();
    void withoutSubjectNothingIsStored();
    void identifierOfAnotherMessageIsRefused();
    void unreadableBodyIsNotStored();
    void saveAddress_data();
    void saveAddress();

private:
    // One received message with the given attachments, saved to a firm of a new profile.
    TOrvMail addMessage(const QList<MemoryMessage::Attachment> &attachments);
    TOrvMailSaver::Result save(TOrvMail &mail, const QList<int> &ticked, const QString &directory);
    QStringList documentPaths();

    // Lives for the whole test case, because initTestCase points the configuration home at it
    // once.
    QTemporaryDir m_config;
    std::unique_ptr<TestProfile> m_profile;
    // Recreated in init(), so every test starts with an empty attachment directory.
    std::unique_ptr<QTemporaryDir> m_attachments;
    std::unique_ptr<TOrvMemoryMailClient> m_client;
    // Kept open across several save() calls in one test and closed only in cleanup().
    TOrvMailContact m_contact;
    Host::TContactObject m_firm;
    // Non-owning; ownership passes to MessageService::install in init(). Each test reads the
    // recorded dialog requests through it and queues answers with it.
    Orv::ScriptedMessageService *m_messages = nullptr;
};

void tst_TOrvMailSaver::initTestCase()
{
    // Qt's standard paths on Unix read XDG_CONFIG_HOME, so settings written by the tested code
    // land in the temporary directory.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_TOrvMailSaver::init()
{
    m_profile = std::make_unique<TestProfile>();
    m_firm = addFirm(*m_profile, u"Alfa"_s);
    m_attachments = std::make_unique<QTemporaryDir>();
    m_client = TOrvMailClient::Create<TOrvMemoryMailClient>();
    auto messages = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No);
    m_messages = messages.get();
    // Installed anew for each test, so requests() starts empty and the default answer is No.
    Orv::MessageService::install(std::move(messages));
}

void tst_TOrvMailSaver::cleanup()
{
    // Without this, a later save() with an equal directory string, such as the empty one, could
    // reuse a contact opened on the previous test's profile.
    m_contact.Close();
}

// Every call uses the identifier "msg-1". The TOrvMail is built from the header fields alone, and
// LoadDetail then fills in its attachment list and body from the client.
TOrvMail tst_TOrvMailSaver::addMessage(const QList<MemoryMessage::Attachment> &attachments)
{
    MemoryMessage message;
    message.uniqueId = u"msg-1"_s;
    message.date = MailDate;
    message.subject = u"Faktura"_s;
    message.from = u"novak@alfa.cz"_s;
    message.to = u"jana@orvanta.cz"_s;
    message.body = u"Dobrý den"_s;
    message.attachments = attachments;
    m_client->addMessage(message);
    // The last argument marks whether the message has attachments.
    TOrvMail mail(message.direction, message.uniqueId, message.date, message.subject, message.from, message.to,
                  !attachments.isEmpty());
    // Because the detail is already loaded, saveMessage works on a complete mail, which is checked
    // later through Loaded() == LoadedAll.
    m_client->LoadDetail(mail);
    return mail;
}

TOrvMailSaver::Result tst_TOrvMailSaver::save(TOrvMail &mail, const QList<int> &ticked, const QString &directory)
{
    // The contact is reopened only when it is closed or bound to another directory. It is compared
    // in normalized form because the contact keeps the normalized path, so repeated saves to one
    // directory share a single contact.
    if (!m_contact.Opened() || m_contact.attachmentDirectory() != TOrvMailGlobalSettings::normalizedDataPath(directory))
        m_contact.Open(m_profile->path(), directory);
    Host::ContactInfo context;
    // The firm is the selected subject. withoutSubjectNothingIsStored builds its own context
    // without one.
    context.subject = m_firm;
    context.site = TestProfile::Site;
    context.domName = u"jana"_s;
    return TOrvMailSaver(m_contact, m_client.get(), context).saveMessage(mail, ticked);
}

QStringList tst_TOrvMailSaver::documentPaths()
{
    QStringList paths;
    const Db::RowSet rows = m_profile->connection().query(
        u"SELECT \"PATH\", \"DESC\" FROM \"DOCUMENT\" ORDER BY \"CT\""_s);
    for (const QVariantList &row : rows.rows()) {
        // The description is the name of the file the row points at.
        [&] { QCOMPARE(QFileInfo(row.at(0).toString()).fileName(), row.at(1).toString()); }();
        paths << row.at(0).toString();
    }
    return paths;
}

void tst_TOrvMailSaver::attachmentNamesStayInTheDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // Every row expects a single file directly in the target directory. Any directory part,
    // whether separated by slash or backslash, is dropped. A name made only of dots, or an empty
    // name, falls back to a fixed name, and control characters are removed.
    QTest::newRow("plain") << u"faktura.pdf"_s << u"faktura.pdf"_s;
    QTest::newRow("parent directories") << u"../../evil.sh"_s << u"evil.sh"_s;
    QTest::newRow("absolute path") << u"/etc/cron.d/job"_s << u"job"_s;
    QTest::newRow("windows path") << u"C:\\Windows\\system.ini"_s << u"system.ini"_s;
    QTest::newRow("dots only") << u".."_s << u"priloha"_s;
    QTest::newRow("empty") << QString() << u"priloha"_s;
    QTest::newRow("control characters") << u"zpr\u0001áva\n.txt"_s << u"zpráva.txt"_s;
}

void tst_TOrvMailSaver::attachmentNamesStayInTheDirectory()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    TOrvMail mail = addMessage({{name, "obsah"}});
    // A subdirectory is used so that a file escaping upward would appear in the parent, which is
    // checked a few lines below.
    const QString directory = m_attachments->path() + u"/sub"_s;
    QVERIFY(QDir().mkpath(directory));

    const TOrvMailSaver::Result result = save(mail, {0}, directory);
    QVERIFY(result.saved);
    QVERIFY(result.failedAttachments.isEmpty());
    const QString path = directory + u'/' + written;
    QCOMPARE(result.documents, QStringList{path});
    QCOMPARE(readFile(path), "obsah"_ba);
    // Hidden files are listed too, so a leftover dot file would also fail the check.
    QCOMPARE(QDir(directory).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QCOMPARE(QDir(m_attachments->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(documentPaths(), QStringList{path});
    // A clean save raises no dialog.
    QVERIFY(m_messages->requests().isEmpty());
    QCOMPARE(mail.Loaded(), TOrvMail::LoadedParts(TOrvMail::LoadedAll));
    QVERIFY(mail.InDatabase());
}

void tst_TOrvMailSaver::differentFileOfThatNameIsKept()
{
    const QString directory = m_attachments->path();
    // A foreign file already holds the first name with different content, while the second
    // attachment's name holds identical content.
    QVERIFY(writeFile(directory + u"/faktura.pdf"_s, "cizí soubor"));
    QVERIFY(writeFile(directory + u"/dodak.pdf"_s, "dodací list"));
    TOrvMail mail = addMessage({{u"faktura.pdf"_s, "naše faktura"}, {u"dodak.pdf"_s, "dodací list"}});

    const TOrvMailSaver::Result first = save(mail, {0, 1}, directory);
    // The clashing name gets " (2)" before its extension, and the identical dodak.pdf is reused
    // rather than copied.
    const QStringList expected = {directory + u"/faktura (2).pdf"_s, directory + u"/dodak.pdf"_s};
    QCOMPARE(first.documents, expected);
    QCOMPARE(readFile(directory + u"/faktura.pdf"_s), "cizí soubor"_ba);
    QCOMPARE(readFile(directory + u"/faktura (2).pdf"_s), "naše faktura"_ba);
    QCOMPARE(documentPaths(), expected);

    // Saving the same message again finds its files and documents: nothing new.
    const qint64 lastCt = m_profile->counter(u"LASTCT"_s);
    const TOrvMailSaver::Result second = save(mail, {0, 1}, directory);
    QCOMPARE(second.documents, expected);
    QCOMPARE(documentPaths(), expected);
    QCOMPARE(m_profile->counter(u"LASTCT"_s), lastCt);
    // Three files: the two written beforehand plus "faktura (2).pdf".
    QCOMPARE(QDir(directory).entryList(QDir::Files).size(), 3);
}

void tst_TOrvMailSaver::failedAttachmentGetsNoDocument()
{
    // Listed before the store changed: the first attachment has another name now.
    TOrvMail mail = addMessage({{u"jiny.pdf"_s, "jiný"}, {u"ok.pdf"_s, "ok"}});
    // Replaces the attachment list with quoted, comma-separated names. "chybi.pdf" does not exist
    // in the client's message, so only "ok.pdf" can be written.
    mail.SetDetail(u"\"chybi.pdf\",\"ok.pdf\""_s, mail.Body(), mail.IsPlain());
    const TOrvMailSaver::Result result = save(mail, {0, 1}, m_attachments->path());
    QCOMPARE(result.failedAttachments, QStringList{u"chybi.pdf"_s});
    QCOMPARE(documentPaths(), QStringList{m_attachments->path() + u"/ok.pdf"_s});
    // A single warning dialog lists the attachment that failed.
    QCOMPARE(m_messages->requests().size(), 1);
    QVERIFY(m_messages->requests().at(0).text.contains(u"chybi.pdf"_s));
    QCOMPARE(m_messages->requests().at(0).icon, Orv::MsgIcon::Warning);
}

void tst_TOrvMailSaver::withoutDirectoryNoAttachmentIsWritten_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("reason");
    // An empty path, a lone backslash and a relative path are all treated as an unset directory,
    // while an absolute path that does not exist gets its own reason.
    QTest::newRow("none set") << QString() << u"není nastaven adresář"_s;
    QTest::newRow("lone delimiter") << u"\\"_s << u"není nastaven adresář"_s;
    QTest::newRow("relative") << u"prilohy"_s << u"není nastaven adresář"_s;
    QTest::newRow("missing directory") << u"/nonexistent/prilohy"_s << u"neexistuje"_s;
}

void tst_TOrvMailSaver::withoutDirectoryNoAttachmentIsWritten()
{
    QFETCH(QString, directory);
    QFETCH(QString, reason);
    TOrvMail mail = addMessage({{u"faktura.pdf"_s, "x"}});
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    // Changing to an empty working directory would catch a relative path such as "prilohy" being
    // written there. The old directory is restored before any check, because a failing check
    // returns early.
    QDir::setCurrent(cwd.path());
    const TOrvMailSaver::Result result = save(mail, {0}, directory);
    QDir::setCurrent(previous);

    QVERIFY(result.saved); // the message itself is stored
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 1);
    QCOMPARE(result.failedAttachments, QStringList{u"faktura.pdf"_s});
    QCOMPARE(m_profile->rowCount(u"DOCUMENT"_s), 0);
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(m_messages->requests().size(), 1);
    QVERIFY2(m_messages->requests().at(0).text.contains(reason), qPrintable(m_messages->requests().at(0).text));
}

void tst_TOrvMailSaver::withoutSubjectNothingIsStored()
{
    TOrvMail mail = addMessage({{u"faktura.pdf"_s, "x"}});
    // The contact is opened by hand because this test bypasses save().
    m_contact.Open(m_profile->path(), m_attachments->path());
    Host::ContactInfo context; // no subject open in the host
    context.site = TestProfile::Site;
    const TOrvMailSaver::Result result = TOrvMailSaver(m_contact, m_client.get(), context).saveMessage(mail, {0});
    QVERIFY(!result.saved);
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 0);
    QCOMPARE(QDir(m_attachments->path()).entryList(QDir::Files), QStringList());
    QVERIFY(m_messages->requests().isEmpty());

    // Saving the address asks as usual; even a Yes stores nothing.
    const qint64 connections = m_profile->rowCount(u"CONNECT"_s);
    // With Yes queued, the question is answered positively, yet no CONNECT row may appear.
    m_messages->enqueue(Orv::MsgButton::Yes);
    QVERIFY(!TOrvMailSaver(m_contact, m_client.get(), context).saveAddress(mail));
    QCOMPARE(m_messages->requests().size(), 1);
    QCOMPARE(m_messages->requests().at(0).caption, u"Uložit e-mailovou adresu k vybranému subjektu v Velmora ?"_s);
    QCOMPARE(m_profile->rowCount(u"CONNECT"_s), connections);
}

void tst_TOrvMailSaver::identifierOfAnotherMessageIsRefused()
{
    // A message without attachments, saved with nothing ticked.
    TOrvMail first = addMessage({});
    QVERIFY(save(first, {}, m_attachments->path()).saved);
    // These counters are recorded so the test can show that the refused save numbers nothing new.
    const qint64 lastCem = m_profile->counter(u"LASTCEM"_s);
    const qint64 lastCl = m_profile->counter(u"LASTCL"_s);

    // Another message that a client gave the same identifier.
    TOrvMail other(TOrvMailDirection::Inbox, first.UniqueId(), MailDate.addDays(3), u"Jiná zpráva"_s, u"beta@beta.cz"_s,
                   u"jana@orvanta.cz"_s, true);
    other.SetDetail(u"\"faktura.pdf\""_s, u"jiné tělo"_s, true);
    const TOrvMailSaver::Result result = save(other, {0}, m_attachments->path());

    QVERIFY(!result.saved);
    QVERIFY(result.identifierTaken);
    QCOMPARE(m_profile->counter(u"LASTCEM"_s), lastCem);
    QCOMPARE(m_profile->counter(u"LASTCL"_s), lastCl);
    QCOMPARE(m_profile->rowCount(u"DOCUMENT"_s), 0);
    QCOMPARE(QDir(m_attachments->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_messages->requests().size(), 1);
    QVERIFY(m_messages->requests().at(0).text.contains(u"Faktura"_s)); // names the stored message
    QCOMPARE(m_messages->requests().at(0).icon, Orv::MsgIcon::Warning);

    // The message itself saved again is no conflict: it gets its second link only.
    TOrvMail again = first;
    // Saving the stored message again adds no dialog, so the count stays at one.
    QVERIFY(save(again, {}, m_attachments->path()).saved);
    QCOMPARE(m_messages->requests().size(), 1);
}

void tst_TOrvMailSaver::unreadableBodyIsNotStored()
{
    MemoryMessage message;
    message.uniqueId = u"raw-body"_s;
    message.date = MailDate;
    message.subject = u"Tělo nejde přečíst"_s;
    m_client->addMessage(message);
    // Set after the message is added, so the header exists but loading its detail fails. The mail
    // is built without a loaded detail, so the saver must load it and gets the failure.
    m_client->setLoadDetailFails(true);
    TOrvMail mail(message.direction, message.uniqueId, message.date, message.subject, message.from, message.to, false);

    const TOrvMailSaver::Result result = save(mail, {}, m_attachments->path());
    QVERIFY(!result.saved);
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 0);
    QCOMPARE(m_messages->requests().size(), 1);
    QCOMPARE(m_messages->requests().at(0).icon, Orv::MsgIcon::Warning);
}

void tst_TOrvMailSaver::saveAddress_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Orv::MsgButton>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saved"); // the new connection, empty when none
    const QString warning = u"Upozornění"_s;
    const QString exists = u"U vybraného subjektu v Velmora\r\njiž e-mailová adresa \"novak@alfa.cz\" existuje."_s;
    const QString question = u"Uložit e-mailovou adresu k vybranému subjektu v Velmora ?"_s;
    const QString asked =
        u"Přejete si uložit e-mailovou adresu \"info@beta.cz\" \r\nk vybranému subjektu v Velmora ?"_s;
    QTest::newRow("known, other case and blanks")
        << u" Novak@Alfa.CZ "_s << u"novak@alfa.cz"_s << Orv::MsgButton::Yes << warning << exists << QString();
    QTest::newRow("stored in upper case")
        << u"novak@alfa.cz"_s << u"NOVAK@ALFA.CZ"_s << Orv::MsgButton::Yes << warning << exists << QString();
    QTest::newRow("new, yes") << u" Info@Beta.cz"_s << u"novak@alfa.cz"_s << Orv::MsgButton::Yes << question << asked
                              << u"info@beta.cz"_s;
    QTest::newRow("new, no") << u"info@beta.cz"_s << u"novak@alfa.cz"_s << Orv::MsgButton::No << question << asked
                             << QString();
    QTest::newRow("stored one is longer")
        << u"info@beta.cz"_s << u"xinfo@beta.cz.uk"_s << Orv::MsgButton::Yes << question << asked << u"info@beta.cz"_s;
}

void tst_TOrvMailSaver::saveAddress()
{
    QFETCH(QString, from);
    QFETCH(QString, stored);
    QFETCH(Orv::MsgButton, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, saved);
    // The firm starts with one stored address, which is the baseline of one CONNECT row.
    addAddress(*m_profile, m_firm, stored);
    m_messages->enqueue(answer);
    // An empty attachment directory is enough, since only the address is saved.
    m_contact.Open(m_profile->path(), {});
    Host::ContactInfo context;
    context.subject = m_firm;
    context.site = TestProfile::Site;
    const TOrvMail mail(TOrvMailDirection::Inbox, u"id"_s, MailDate, {}, from, u"jana@orvanta.cz"_s, false);

    QCOMPARE(TOrvMailSaver(m_contact, m_client.get(), context).saveAddress(mail), !saved.isEmpty());
    QCOMPARE(m_messages->requests().size(), 1);
    QCOMPARE(m_messages->requests().at(0).caption, caption);
    QCOMPARE(m_messages->requests().at(0).text, text);
    // There is one row when the address is refused or already known, and two when it is added.
    QCOMPARE(m_profile->rowCount(u"CONNECT"_s), saved.isEmpty() ? 1 : 2);
    if (!saved.isEmpty()) {
        // The newest row by CS holds the address in its TELEFON column, trimmed and lowercased, as
        // in the "new, yes" row.
        QCOMPARE(m_profile->connection()
                     .scalar(u"SELECT \"TELEFON\" FROM \"CONNECT\" ORDER BY \"CS\" DESC LIMIT 1"_s)
                     .toString(),
                 saved);
    }
}

// Runs without a GUI application, since every dialog goes through the scripted message service.
QTEST_GUILESS_MAIN(tst_TOrvMailSaver)
#include "tst_TOrvMailSaver.moc"
