/*
 * Tests a mail client that reads Windows Mail and Maildir stores from disk. Each test builds a
 * store with StoreBuilder, registers its path with Test::setStore, creates the client and sets its
 * inbox and outbox IDs from the folders the client lists. It then drives the client through
 * Test::download, LoadDetail and SaveAttachment. The store must be written before clientFor runs,
 * because the folder IDs come from ListFolders. init gives each test its own config home,
 * temporary directory and default global settings, so no test sees files or settings left by
 * another.
 */
#include "ClientTestSupport.h"

#include "mailimport/clients/TOrvOutlookExpressClient.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsOutlookExpress.h"

#include "platform/eml/StoreBuilder.h"

#include "testsupport/TestDirectory.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Mail;

// Lets the layout enum be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Eml::StoreBuilder::Layout)

class tst_TOrvOutlookExpressClient : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each one starts from an empty store path
    // and fresh settings.
    void init();

    void listsLoadsAndSaves_data();
    void listsLoadsAndSaves();
    void extractsHeaderAddresses_data();
    void extractsHeaderAddresses();
    void picksBody_data();
    void picksBody();
    void keyWithoutMessageId();
    void attachmentNamesStaySafe();
    void damagedMessagesAndFolders();

private:
    // A Windows Mail store under m_store with the client configured for its Inbox and
    // Sent Items; `write` adds the messages.
    std::unique_ptr<TOrvOutlookExpressClient> clientFor(Eml::StoreBuilder::Layout layout);
    // Returns the id of the first listed folder whose name matches exactly, or an empty string
    // when none does.
    QString folderId(TOrvOutlookExpressClient &client, const QString &name);
    // One inbox message built by `mail`, downloaded and with its detail loaded.
    TOrvMailPtr loadedSingle(const Eml::MailBuilder &mail);

    // Replaced in every init, so the config home of the previous test is dropped.
    std::unique_ptr<Test::ConfigHome> m_config;
    // QTemporaryDir removes its directory when destroyed, so both the store and the saved
    // attachments go with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;
    // Target directory for SaveAttachment; saved paths are compared against it.
    QString m_attachments;
};

void tst_TOrvOutlookExpressClient::init()
{
    m_config = std::make_unique<Test::ConfigHome>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = m_dir->filePath(u"store"_s);
    m_attachments = m_dir->filePath(u"prilohy"_s);
    // Created up front because SaveAttachment is expected to write straight into this directory.
    QDir().mkpath(m_attachments);
    // Resets the process-wide settings singleton so changes made by one test cannot reach the
    // next.
    TOrvMailGlobalSettings::instance() = TOrvMailGlobalSettings();
}

QString tst_TOrvOutlookExpressClient::folderId(TOrvOutlookExpressClient &client, const QString &name)
{
    for (const MailFolder &folder : client.ListFolders())
        if (folder.name == name)
            return folder.id;
    return {};
}

std::unique_ptr<TOrvOutlookExpressClient> tst_TOrvOutlookExpressClient::clientFor(Eml::StoreBuilder::Layout layout)
{
    const Eml::StoreBuilder builder(m_store, layout);
    builder.folderPath(Eml::StoreBuilder::inboxName());
    builder.folderPath(builder.sentName());
    // The store is registered before Create so that the new client finds it.
    Test::setStore(u"outlookexpress"_s, m_store);
    auto client = TOrvMailClient::Create<TOrvOutlookExpressClient>();
    // The cast relies on this client's settings() being a TOrvMailSettingsOutlookExpress.
    auto *settings = static_cast<TOrvMailSettingsOutlookExpress *>(client->settings());
    // If the folder is missing, the ID stays empty, which the client treats as unset.
    settings->InboxID = folderId(*client, Eml::StoreBuilder::inboxName());
    settings->OutboxID = folderId(*client, builder.sentName());
    return client;
}

TOrvMailPtr tst_TOrvOutlookExpressClient::loadedSingle(const Eml::MailBuilder &mail)
{
    // The message is written before clientFor creates the client, so the inbox holds just this one
    // message and its folder exists when IDs are looked up.
    Eml::StoreBuilder builder(m_store, Eml::StoreBuilder::Layout::WindowsMail);
    builder.addMessage(Eml::StoreBuilder::inboxName(), mail);
    auto client = clientFor(Eml::StoreBuilder::Layout::WindowsMail);
    const Test::Download listed = Test::download(*client);
    // The short-circuit skips LoadDetail when the count is not 1; both failures return null, which
    // callers catch with QVERIFY(mail).
    if (listed.inbox.size() != 1 || !client->LoadDetail(*listed.inbox.first()))
        return nullptr;
    return listed.inbox.first();
}

void tst_TOrvOutlookExpressClient::listsLoadsAndSaves_data()
{
    QTest::addColumn<Eml::StoreBuilder::Layout>("layout");
    QTest::addColumn<QString>("sentName");
    // Each layout names its sent folder differently, and the expected picker text depends on that
    // name.
    QTest::newRow("Windows Mail tree") << Eml::StoreBuilder::Layout::WindowsMail << u"Sent Items"_s;
    QTest::newRow("Maildir") << Eml::StoreBuilder::Layout::Maildir << u"Sent"_s;
}

// With mailstores.ini pointing at a generated store, the client lists both folders, loads a
// message's detail and saves its attachment.
void tst_TOrvOutlookExpressClient::listsLoadsAndSaves()
{
    QFETCH(Eml::StoreBuilder::Layout, layout);
    QFETCH(QString, sentName);
    // With default options the sample has ten messages in each folder, as the counts below expect.
    Eml::StoreBuilder(m_store, layout).writeSample({});
    auto client = clientFor(layout);
    QVERIFY(client->IsAvailable());
    QCOMPARE(client->GetClientName(), u"Microsoft Windows Mail"_s);

    // Each folder's display text wraps the name in list markup and adds the message count.
    QStringList picker;
    for (const MailFolder &folder : client->ListFolders())
        picker << folder.displayText;
    QVERIFY2(picker.contains(u"$B1Inbox$B0 [10 zpráv]"_s), qPrintable(picker.join(u" | ")));
    QVERIFY2(picker.contains(u"$B1%1$B0 [10 zpráv]"_s.arg(sentName)), qPrintable(picker.join(u" | ")));

    const Test::Download listed = Test::download(*client);
    QCOMPARE(listed.error, QString());
    QCOMPARE(listed.inbox.size(), 10);
    QCOMPARE(listed.outbox.size(), 10);
    QVERIFY(listed.outbox.first()->Subject().startsWith(u"Odeslaná zpráva"_s));

    const TOrvMailPtr mail = listed.inboxWithSubject(u"Přijatá zpráva č. 0"_s);
    QVERIFY(mail);
    QCOMPARE(mail->UniqueId(), u"<i.0@orvanta.test>"_s);
    QCOMPARE(mail->From(), u"jan.novak@alfa.cz"_s);
    QCOMPARE(mail->To(), u"ja@orvanta.cz"_s);
    QCOMPARE(mail->Date(), QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    QVERIFY(mail->HasAttach());
    // The listing numbers each message; LoadDetail later needs the message to be found in the
    // configured folder.
    QVERIFY(mail->MessageNumber() != 0);

    // The body and attachment details are read only by LoadDetail, not by the listing.
    QVERIFY(client->LoadDetail(*mail));
    QVERIFY(!mail->IsPlain());
    QVERIFY(mail->Body().contains(u"<b>0</b>"_s));
    QCOMPARE(mail->Attachments(), u"\"příloha-0.txt\""_s);

    QString reason;
    // On success, the reason string stays empty and the full path of the written file is returned.
    const QString saved = client->SaveAttachment(*mail, 0, m_attachments, &reason);
    QCOMPARE(reason, QString());
    QCOMPARE(saved, QDir(m_attachments).filePath(u"příloha-0.txt"_s));
    QCOMPARE(Orv::Test::readFile(saved), "obsah 0"_ba);

    // An outbox not chosen yet: the inbox is listed and the user told why the outbox is not.
    static_cast<TOrvMailSettingsOutlookExpress *>(client->settings())->OutboxID.clear();
    const Test::Download inboxOnly = Test::download(*client);
    QCOMPARE(inboxOnly.error, QString());
    QCOMPARE(inboxOnly.inbox.size(), 10);
    QCOMPARE(inboxOnly.outbox.size(), 0);
    // A missing outbox is reported as status text, not as an error, and the inbox is still read.
    QCOMPARE(inboxOnly.status, u"Složka odeslané pošty není nastavena, načítá se jen doručená pošta."_s);
}

void tst_TOrvOutlookExpressClient::extractsHeaderAddresses_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("expected");

    // Each address is 98 characters: 90 letters plus 8 for the domain.
    const QString a = u"a"_s.repeated(90) + u"@alfa.cz"_s;
    const QString b = u"b"_s.repeated(90) + u"@beta.cz"_s;
    const QString c = u"c"_s.repeated(90) + u"@gama.cz"_s;
    QTest::newRow("two names with addresses in angle brackets")
        << "\"Jan Nov\xC3\xA1k\" <jan@alfa.cz>, Eva <eva@beta.cz>"_ba << u"jan@alfa.cz;eva@beta.cz"_s;
    QTest::newRow("no angle brackets: taken whole") << "jan@alfa.cz, eva@beta.cz"_ba << u"jan@alfa.cz, eva@beta.cz"_s;
    QTest::newRow("encoded-word name") << "=?UTF-8?B?UGV0ciDFoHTEm3DDoW5layA=?= <petr@gama.cz>"_ba << u"petr@gama.cz"_s;
    // Two addresses joined with ';' give 98+1+98 = 197 characters; a third would make 296, over
    // 250, so it is dropped.
    QTest::newRow("third address would pass 250 characters")
        << u"A <%1>, B <%2>, C <%3>"_s.arg(a, b, c).toUtf8() << a + u';' + b;
}

void tst_TOrvOutlookExpressClient::extractsHeaderAddresses()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, expected);
    // The same header feeds both From and To, so both fields must be parsed the same way.
    const TOrvMailPtr mail = loadedSingle(Eml::MailBuilder()
                                              .rawHeader("From: " + header)
                                              .rawHeader("To: " + header)
                                              .subject(u"Adresy"_s)
                                              .messageId(u"adresy@orvanta.test"_s)
                                              .plainBody(u"text"_s));
    QVERIFY(mail);
    QCOMPARE(mail->To(), expected);
    QCOMPARE(mail->From(), expected);
}

void tst_TOrvOutlookExpressClient::picksBody_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("isPlain");

    QTest::newRow("plain text only") << u"Dobrý den"_s << QString() << u"Dobrý den"_s << true;
    QTest::newRow("HTML only") << QString() << u"<p>Ahoj</p>"_s << u"<p>Ahoj</p>"_s << false;
    // When both parts exist, the HTML part wins and IsPlain is false.
    QTest::newRow("multipart/alternative gives HTML") << u"Ahoj"_s << u"<p>Ahoj</p>"_s << u"<p>Ahoj</p>"_s << false;
}

void tst_TOrvOutlookExpressClient::picksBody()
{
    QFETCH(QString, plain);
    QFETCH(QString, html);
    QFETCH(QString, body);
    QFETCH(bool, isPlain);
    Eml::MailBuilder builder;
    builder.from(u"jan@alfa.cz"_s).to(u"ja@orvanta.cz"_s).subject(u"Tělo"_s).messageId(u"telo@orvanta.test"_s);
    // A null QString means that part is left out of the message entirely.
    if (!plain.isNull())
        builder.plainBody(plain);
    if (!html.isNull())
        builder.htmlBody(html);
    const TOrvMailPtr mail = loadedSingle(builder);
    QVERIFY(mail);
    // Trimmed because the stored body may carry trailing line ends.
    QCOMPARE(mail->Body().trimmed(), body);
    QCOMPARE(mail->IsPlain(), isPlain);
}

void tst_TOrvOutlookExpressClient::keyWithoutMessageId()
{
    // 1 January 1970 UTC is 116444736000000000 in Windows file time.
    QCOMPARE(TOrvOutlookExpressClient::FallbackKey(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), u"a@b.cz"_s),
             u"{3577643008.27111902.a@b.cz}"_s);
    // An invalid date gives zero for both numbers.
    QCOMPARE(TOrvOutlookExpressClient::FallbackKey(QDateTime(), u"x"_s), u"{0.0.x}"_s);

    // With no Message-ID, the unique id falls back to FallbackKey built from the received time,
    // and the received time also becomes the mail's date.
    const QDateTime received(QDate(2024, 5, 6), QTime(7, 8, 9));
    const TOrvMailPtr mail = loadedSingle(Eml::MailBuilder()
                                              .from(u"jan@alfa.cz"_s, u"Jan Novák"_s)
                                              .to(u"ja@orvanta.cz"_s)
                                              .subject(u"Bez identifikátoru"_s)
                                              .received(received)
                                              .plainBody(u"text"_s));
    QVERIFY(mail);
    // The key carries the parsed address, not the display name of the folder's walk.
    QCOMPARE(mail->UniqueId(), TOrvOutlookExpressClient::FallbackKey(received, u"jan@alfa.cz"_s));
    QCOMPARE(mail->Date(), received);
}

void tst_TOrvOutlookExpressClient::attachmentNamesStaySafe()
{
    const TOrvMailPtr mail = loadedSingle(Eml::MailBuilder()
                                              .from(u"jan@alfa.cz"_s)
                                              .to(u"ja@orvanta.cz"_s)
                                              .subject(u"Přílohy"_s)
                                              .messageId(u"prilohy@orvanta.test"_s)
                                              .plainBody(u"text"_s)
                                              .attach(u"Smlouva č. 1, \"návrh\".pdf"_s, "PDF")
                                              .attach(u"../../.bashrc"_s, "skript")
                                              .attach(u"Tabulka.XLSX"_s, "XLSX"));
    QVERIFY(mail);
    const QStringList names = mail->attachmentList();
    QCOMPARE(names.size(), 3);
    QCOMPARE(names.at(0), u"Smlouva č. 1, návrh.pdf"_s);
    for (const QString &name : names)
        QVERIFY2(!name.contains(u'/') && name != u".." && !name.isEmpty(), qPrintable(name));

    // A new client saves attachments of a mail loaded by another client instance.
    auto configured = clientFor(Eml::StoreBuilder::Layout::WindowsMail);
    for (int position = 0; position < names.size(); ++position) {
        QString reason;
        const QString saved = configured->SaveAttachment(*mail, position, m_attachments, &reason);
        QVERIFY2(!saved.isEmpty(), qPrintable(reason));
        // Every file must land directly in the attachments directory, whatever its name said.
        QCOMPARE(QFileInfo(saved).absolutePath(), QDir(m_attachments).absolutePath());
    }
    QString reason;
    // Index equal to the count is one past the end: the result is empty and a reason is given.
    QVERIFY(configured->SaveAttachment(*mail, int(names.size()), m_attachments, &reason).isEmpty());
    QVERIFY(!reason.isEmpty());
}

void tst_TOrvOutlookExpressClient::damagedMessagesAndFolders()
{
    Eml::StoreBuilder builder(m_store, Eml::StoreBuilder::Layout::WindowsMail);
    // Three good inbox messages and two sent ones, before three broken files are added.
    builder.writeSample({.inboxCount = 3, .sentCount = 2});
    const QString inboxDir = builder.folderPath(Eml::StoreBuilder::inboxName());
    for (const auto &[name, content] :
         {std::pair{"prazdna.eml", QByteArray()},
          std::pair{"binarni.eml", QByteArray("\0\x01\x02\xFF", 4).repeated(100)},
          std::pair{"bez-konce.eml",
                    "From: jan@alfa.cz\r\nContent-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n"_ba}}) {
        // Each QFile closes at the end of its iteration, so the bytes are on disk before the
        // client reads the folder.
        QFile file(QDir(inboxDir).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    auto client = clientFor(Eml::StoreBuilder::Layout::WindowsMail);

    // Broken files never stop the walk: the good messages are all listed, and so are the
    // files that hold no message (empty, binary), so that none is lost in silence.
    Test::Download listed = Test::download(*client);
    QCOMPARE(listed.error, QString());
    // Three sample messages plus three broken files: 6 entries.
    QCOMPARE(listed.inbox.size(), 6);
    QList<TOrvMailPtr> good;
    for (const TOrvMailPtr &mail : listed.inbox) {
        // Only the sample messages have subjects starting "Přijatá", so LoadDetail is tried on
        // good messages only.
        if (mail->Subject().startsWith(u"Přijatá"_s)) {
            good << mail;
            QVERIFY(client->LoadDetail(*mail));
        }
    }
    QCOMPARE(good.size(), 3);
    QCOMPARE(listed.outbox.size(), 2);

    // An inbox that is gone is reported; the outbox is still listed.
    auto *settings = static_cast<TOrvMailSettingsOutlookExpress *>(client->settings());
    const QString inboxId = settings->InboxID;
    // A numeric ID that matches no folder is an error naming that ID, and the outbox is still
    // read.
    settings->InboxID = u"12345"_s;
    listed = Test::download(*client);
    QVERIFY(listed.error.contains(u"12345"_s));
    QCOMPARE(listed.outbox.size(), 2);

    // A folder identifier that is no number is skipped quietly, as is an unset one.
    settings->InboxID = u"Doručená pošta"_s;
    // A non-numeric ID gives no inbox and no error.
    listed = Test::download(*client);
    QCOMPARE(listed.error, QString());
    QCOMPARE(listed.inbox.size(), 0);
    QCOMPARE(listed.outbox.size(), 2);

    // A message the folder no longer has, or a folder setting that is no number: no detail.
    settings->InboxID = inboxId;
    // Number 7 matches no message in the restored inbox, so LoadDetail must fail.
    TOrvMail gone(TOrvMailDirection::Inbox, u"<x@y>"_s, QDateTime::currentDateTime(), {}, {}, {}, false);
    gone.SetMessageNumber(7);
    QVERIFY(!client->LoadDetail(gone));
    settings->InboxID = u"abc"_s;
    // With a non-numeric inbox setting, even a message that loaded earlier gets no detail.
    QVERIFY(!client->LoadDetail(*good.first()));
}

// Uses a core application, since this test needs no GUI.
QTEST_GUILESS_MAIN(tst_TOrvOutlookExpressClient)
#include "tst_TOrvOutlookExpressClient.moc"
