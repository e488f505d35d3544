/*
 * Tests the mail clients against generated and fixture stores. Each test gets its own program
 * directory from init, writes mailstores.ini there through setStore, creates clients and checks
 * what they report. The checks cover the order of the clients and of their factories, and whether
 * IsAvailable follows whether the configured store opens. They also check that folder listing
 * comes only from store clients, and that two attachments of one name are listed, read and saved
 * by position in every store type generated here.
 */
#include "ClientTestSupport.h"

#include "mailimport/clients/MailClients.h"
#include "mailimport/clients/TOrvLotusClient.h"
#include "mailimport/clients/TOrvOutlookExpressClient.h"
#include "mailimport/TOrvMailSettingsLotus.h"
#include "mailimport/TOrvMailSettingsOutlookExpress.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "platform/dxl/DxlWriter.h"
#include "platform/eml/StoreBuilder.h"

#include "base/Paths.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Mail;

class tst_MailClients : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void clientsInTheirOrder();
    void availableWhenTheStoreOpens_data();
    void availableWhenTheStoreOpens();
    void foldersOnlyFromStoreClients();
    void sameNameAttachmentsByPosition_data();
    void sameNameAttachmentsByPosition();

private:
    // Recreated in init before each test function and data row, so mailstores.ini and generated
    // stores never carry over from one run to the next.
    std::unique_ptr<Test::ConfigHome> m_config;
};

void tst_MailClients::init()
{
    m_config = std::make_unique<Test::ConfigHome>();
}

void tst_MailClients::clientsInTheirOrder()
{
    const auto clients = createMailClients();
    QStringList names;
    QStringList sections;
    for (const auto &client : clients) {
        names << client->GetClientName();
        sections << client->settings()->GetSection();
        QVERIFY(!client->IsAvailable()); // no mailstores.ini yet
    }
    QCOMPARE(names, (QStringList{u"Microsoft Outlook"_s, u"IBM Lotus Notes 7"_s, u"Microsoft Windows Mail"_s}));
    QCOMPARE(sections, (QStringList{u"outlook2k"_s, u"notes7"_s, u"outlookexpress"_s}));

    QStringList fromFactories;
    // The factories must yield clients in the same order as createMailClients.
    for (const auto &factory : mailClientFactories())
        fromFactories << factory()->settings()->GetSection();
    QCOMPARE(fromFactories, sections);
}

void tst_MailClients::availableWhenTheStoreOpens_data()
{
    QTest::addColumn<int>("client");    // index in createMailClients()
    QTest::addColumn<QString>("store"); // what mailstores.ini names; see below
    QTest::addColumn<bool>("available");

    // "pst": a fixture; "eml": a generated tree; "dxl-dir"/"dxl-file": a generated export;
    // "text": a file of text; "empty": an empty directory; "missing": nothing at that path;
    // "relative": the generated tree named relative to the program directory.
    QTest::newRow("Outlook: .pst fixture") << 0 << u"pst"_s << true;
    QTest::newRow("Outlook: text file") << 0 << u"text"_s << false;
    QTest::newRow("Outlook: missing file") << 0 << u"missing"_s << false;
    // An empty store writes no entry at all, the case of a client that was never configured.
    QTest::newRow("Outlook: no entry") << 0 << QString() << false;
    QTest::newRow("Notes: export directory") << 1 << u"dxl-dir"_s << true;
    // A single empty export file named like the inbox view already counts as a store.
    QTest::newRow("Notes: one export file") << 1 << u"dxl-file"_s << true;
    QTest::newRow("Notes: directory without exports") << 1 << u"empty"_s << false;
    QTest::newRow("Notes: missing") << 1 << u"missing"_s << false;
    QTest::newRow("Windows Mail: generated tree") << 2 << u"eml"_s << true;
    // A bare name is resolved against the program directory, where the tree is generated.
    QTest::newRow("Windows Mail: relative path") << 2 << u"relative"_s << true;
    QTest::newRow("Windows Mail: a file, not a directory") << 2 << u"text"_s << false;
    QTest::newRow("Windows Mail: missing") << 2 << u"missing"_s << false;
}

void tst_MailClients::availableWhenTheStoreOpens()
{
    QFETCH(int, client);
    QFETCH(QString, store);
    QFETCH(bool, available);

    const QDir config(Orv::programDirectory());
    QString path;
    if (store == u"pst") {
        // A missing fixture skips the row instead of failing it.
        path = QStringLiteral(ORV_FIXTURES_DIR "/pst/sample1.pst");
        if (!QFile::exists(path))
            QSKIP("fixture pst/sample1.pst is absent (../shared/fixtures not available)");
    } else if (store == u"eml" || store == u"relative") {
        Eml::StoreBuilder(config.filePath(u"posta"_s), Eml::StoreBuilder::Layout::WindowsMail).writeSample({});
        path = store == u"eml" ? config.filePath(u"posta"_s) : u"posta"_s;
    } else if (store == u"dxl-dir" || store == u"dxl-file") {
        QVERIFY(config.mkpath(u"notes"_s));
        // The file is named after the inbox view. The dxl-dir row then names the directory holding
        // it instead of the file.
        path = config.filePath(u"notes/($Inbox).dxl"_s);
        Domino::DxlWriter(path).finish();
        if (store == u"dxl-dir")
            path = config.filePath(u"notes"_s);
    } else if (store == u"text") {
        // The text file has a .pst name, so Outlook must reject it by its content, not its
        // extension.
        path = config.filePath(u"poznamka.pst"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Toto není úložiště pošty.\n");
    } else if (store == u"empty") {
        QVERIFY(config.mkpath(u"prazdny"_s));
        path = config.filePath(u"prazdny"_s);
    } else if (store == u"missing") {
        path = config.filePath(u"neni-tu"_s);
    }

    const auto clients = createMailClients();
    // Rows without a path leave mailstores.ini unwritten.
    if (!path.isEmpty())
        Test::setStore(clients.at(size_t(client))->settings()->GetSection(), path);
    QCOMPARE(clients.at(size_t(client))->IsAvailable(), available);
    // Only that client's entry was written.
    for (size_t other = 0; other < clients.size(); ++other)
        if (int(other) != client)
            QVERIFY(!clients.at(other)->IsAvailable());
}

void tst_MailClients::foldersOnlyFromStoreClients()
{
    // A client that is not a store client gets an empty folder list from listMailFolders.
    auto memory = TOrvMailClient::Create<TOrvMemoryMailClient>();
    QVERIFY(listMailFolders(*memory).isEmpty());

    Eml::StoreBuilder(Orv::programFile(u"posta"_s), Eml::StoreBuilder::Layout::WindowsMail).writeSample({});
    // The relative name "posta" is resolved against the program directory, where the sample tree
    // was written.
    Test::setStore(u"outlookexpress"_s, u"posta"_s);
    const auto clients = createMailClients();
    QStringList names;
    for (const MailFolder &folder : listMailFolders(*clients.back()))
        names << folder.name;
    // The sample tree's two top folders, in this order.
    QCOMPARE(names, (QStringList{u"Inbox"_s, u"Sent Items"_s}));
}

void tst_MailClients::sameNameAttachmentsByPosition_data()
{
    QTest::addColumn<QString>("client");
    // Outlook reads the attachments by their index in the .pst in the same way; no .pst can
    // be written here, and no fixture has two attachments of one name.
    QTest::newRow("Windows Mail") << u"outlookexpress"_s;
    QTest::newRow("Maildir") << u"maildir"_s;
    QTest::newRow("Notes, files inside the MIME body") << u"notes7"_s;
    QTest::newRow("Notes, $FILE items") << u"notes7-files"_s;
}

void tst_MailClients::sameNameAttachmentsByPosition()
{
    QFETCH(QString, client);
    const QDir config(Orv::programDirectory());
    // Same file name with different contents, so a file read from the wrong position shows up in
    // the comparison.
    const QByteArray first = "první report";
    const QByteArray second = "druhý report, jiný obsah";
    const Eml::MailBuilder mail = Eml::MailBuilder()
                                      .from(u"novak@alfa.cz"_s)
                                      .to(u"ja@orvanta.cz"_s)
                                      .subject(u"Dva reporty"_s)
                                      .date(QDateTime(QDate(2024, 2, 1), QTime(9, 0)))
                                      .plainBody(u"V příloze."_s)
                                      .attach(u"report.pdf"_s, first, "application/pdf")
                                      .attach(u"report.pdf"_s, second, "application/pdf");

    std::unique_ptr<TOrvMailClient> mailClient;
    // Both Notes rows write one document into an export named like the inbox view. notes7-files
    // carries the two files as document files, and notes7 carries them as parts of its MIME body.
    if (client.startsWith(u"notes7")) {
        const QString file = config.filePath(u"($Inbox).dxl"_s);
        Domino::DxlWriter writer(file);
        Domino::DxlDocumentSpec document;
        document.unid = Domino::DxlWriter::unidFor(1);
        document.deliveredDate = QDateTime(QDate(2024, 2, 1), QTime(9, 0));
        document.subject = u"Dva reporty"_s;
        document.inetFrom = u"novak@alfa.cz"_s;
        if (client == u"notes7-files")
            document.files = {{u"report.pdf"_s, first}, {u"report.pdf"_s, second}};
        else
            document.mime = mail.build();
        writer.add(document);
        writer.finish();
        // The store is the export file itself, and InboxName names its view, so the downloader
        // lists the document as inbox mail.
        Test::setStore(u"notes7"_s, file);
        auto notes = TOrvMailClient::Create<TOrvLotusClient>();
        static_cast<TOrvMailSettingsLotus *>(notes->settings())->InboxName = u"($Inbox)"_s;
        mailClient = std::move(notes);
    } else {
        const QString root = config.filePath(u"posta"_s);
        Eml::StoreBuilder store(root, client == u"maildir" ? Eml::StoreBuilder::Layout::Maildir
                                                           : Eml::StoreBuilder::Layout::WindowsMail);
        store.addMessage(Eml::StoreBuilder::inboxName(), mail);
        Test::setStore(u"outlookexpress"_s, root);
        auto windowsMail = TOrvMailClient::Create<TOrvOutlookExpressClient>();
        // Folder IDs are assigned by the store, so the inbox's ID is looked up by name and set as
        // InboxID before downloading.
        QString inboxId;
        for (const MailFolder &folder : windowsMail->ListFolders())
            if (folder.name == Eml::StoreBuilder::inboxName())
                inboxId = folder.id;
        static_cast<TOrvMailSettingsOutlookExpress *>(windowsMail->settings())->InboxID = inboxId;
        mailClient = std::move(windowsMail);
    }

    // Listing runs the real downloader thread. LoadDetail then fills the attachment list that the
    // SaveAttachment positions refer to.
    const Test::Download listed = Test::download(*mailClient);
    QCOMPARE(listed.error, QString());
    QCOMPARE(listed.inbox.size(), 1);
    TOrvMail &message = *listed.inbox.first();
    QVERIFY(message.HasAttach());
    QVERIFY(mailClient->LoadDetail(message));
    QCOMPARE(message.attachmentList(), (QStringList{u"report.pdf"_s, u"report.pdf"_s}));

    QVERIFY(config.mkpath(u"prilohy"_s));
    const QString directory = config.filePath(u"prilohy"_s);
    QString reason;
    // The second attachment is saved first, which shows that the position, not the shared name,
    // picks the content.
    const QString secondPath = mailClient->SaveAttachment(message, 1, directory, &reason);
    QVERIFY2(!secondPath.isEmpty(), qPrintable(reason));
    QFile secondFile(secondPath);
    QVERIFY(secondFile.open(QIODevice::ReadOnly));
    QCOMPARE(secondFile.readAll(), second);

    // The first one, saved after it, gets a name of its own: two files, two contents.
    const QString firstPath = mailClient->SaveAttachment(message, 0, directory, &reason);
    QVERIFY2(!firstPath.isEmpty(), qPrintable(reason));
    QVERIFY(firstPath != secondPath);
    QFile firstFile(firstPath);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    QCOMPARE(firstFile.readAll(), first);

    // Position 2 is past the two attachments, so nothing is saved and the path is empty.
    QVERIFY(mailClient->SaveAttachment(message, 2, directory, &reason).isEmpty());
}

QTEST_GUILESS_MAIN(tst_MailClients)
#include "tst_MailClients.moc"
