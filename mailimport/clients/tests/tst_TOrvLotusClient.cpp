#include "ClientTestSupport.h"

#include "mailimport/clients/TOrvLotusClient.h"
#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailLog.h"
#include "mailimport/TOrvMailSettingsLotus.h"

#include "platform/dxl/DxlWriter.h"
#include "platform/eml/StoreBuilder.h"

#include "testsupport/TestDirectory.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Mail;

namespace {

Domino::DxlDocumentSpec document(int number, const QString &subject)
{
    Domino::DxlDocumentSpec doc;
    doc.unid = Domino::DxlWriter::unidFor(number);
    doc.deliveredDate = QDateTime(QDate(2024, 1, 5), QTime(8, 0)).addSecs(number * 60);
    doc.subject = subject;
    doc.inetFrom = u"jan@alfa.cz"_s;
    doc.from = u"CN=Jan Novak/O=Alfa"_s;
    doc.sendTo = QStringList{u"ja@orvanta.cz"_s};
    doc.plainBody = u"Dobrý den"_s;
    return doc;
}

void writeView(const QString &path, const QList<Domino::DxlDocumentSpec> &documents)
{
    Domino::DxlWriter writer(path);
    for (const auto &doc : documents)
        writer.add(doc);
    writer.finish();
}

QByteArray alternativeMime()
{
    return Eml::MailBuilder()
        .from(u"jan@alfa.cz"_s)
        .to(u"ja@orvanta.cz"_s)
        .subject(u"Smlouva"_s)
        .plainBody(u"Prostý text"_s)
        .htmlBody(u"<p>Text v <b>HTML</b></p>"_s)
        .build();
}

// Replaces the `index`-th (0-based) DeliveredDate item of a written view; empty when done,
// else why not.
[[nodiscard]] QString replaceDeliveredDate(const QString &path, int index, const QString &replacement)
{
    QString text = QString::fromUtf8(Orv::Test::readFile(path));
    static const QRegularExpression item(
        uR"(<item name="DeliveredDate">\s*<datetime[^>]*>[^<]*</datetime>\s*</item>)"_s);
    QList<QRegularExpressionMatch> matches;
    for (auto it = item.globalMatch(text); it.hasNext();)
        matches << it.next();
    if (index >= matches.size())
        return u"%1 has %2 DeliveredDate items, none with index %3"_s.arg(path).arg(matches.size()).arg(index);
    text.replace(matches.at(index).capturedStart(), matches.at(index).capturedLength(), replacement);
    if (!Orv::Test::writeFile(path, text.toUtf8()))
        return u"%1 cannot be written"_s.arg(path);
    return {};
}

} // namespace

class tst_TOrvLotusClient : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void listsLoadsAndSaves();
    void pickerNames_data();
    void pickerNames();
    void senderAndRecipients_data();
    void senderAndRecipients();
    void picksBody_data();
    void picksBody();
    void conversionRestoredOnEveryPath();
    void brokenViewsAndDates_data();
    void brokenViewsAndDates();
    void dxlForms_data();
    void dxlForms();

private:
    QString viewPath(const QString &name) const { return QDir(m_store).filePath(name + u".dxl"_s); }
    // The client reading m_store with ($Inbox) and ($Sent) as its folders.
    std::unique_ptr<TOrvLotusClient> client(const QString &inbox = u"($Inbox)"_s);
    // One inbox document (with an empty ($Sent)), listed and with its detail loaded.
    TOrvMailPtr loadedSingle(const Domino::DxlDocumentSpec &doc);

    std::unique_ptr<Test::ConfigHome> m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;
    QString m_attachments;
};

void tst_TOrvLotusClient::init()
{
    m_config = std::make_unique<Test::ConfigHome>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = m_dir->filePath(u"mail"_s);
    m_attachments = m_dir->filePath(u"prilohy"_s);
    QDir().mkpath(m_store);
    QDir().mkpath(m_attachments);
    TOrvMailGlobalSettings::instance() = TOrvMailGlobalSettings();
}

std::unique_ptr<TOrvLotusClient> tst_TOrvLotusClient::client(const QString &inbox)
{
    Test::setStore(u"notes7"_s, m_store);
    auto result = TOrvMailClient::Create<TOrvLotusClient>();
    auto *settings = static_cast<TOrvMailSettingsLotus *>(result->settings());
    settings->InboxName = inbox;
    settings->OutboxName = u"($Sent)"_s;
    settings->Password = u"tajné"_s;
    return result;
}

TOrvMailPtr tst_TOrvLotusClient::loadedSingle(const Domino::DxlDocumentSpec &doc)
{
    writeView(viewPath(u"($Inbox)"_s), {doc});
    writeView(viewPath(u"($Sent)"_s), {});
    auto notes = client();
    const Test::Download listed = Test::download(*notes);
    if (!listed.error.isEmpty() || listed.inbox.size() != 1 || !notes->LoadDetail(*listed.inbox.first()))
        return nullptr;
    return listed.inbox.first();
}

// With mailstores.ini pointing at a generated DXL export, the client lists both folders,
// loads a message's detail and saves its attachment.
void tst_TOrvLotusClient::listsLoadsAndSaves()
{
    Domino::DxlDocumentSpec contract = document(1, u"Smlouva"_s);
    contract.mime = alternativeMime();
    contract.files = {{u"smlouva.pdf"_s, "%PDF-1.4 smlouva"_ba}};
    writeView(viewPath(u"($Inbox)"_s), {contract, document(2, u"Pozvánka"_s)});
    Domino::DxlDocumentSpec sent = document(3, u"Odpověď"_s);
    sent.deliveredDate = {};
    sent.postedDate = QDateTime(QDate(2024, 1, 6), QTime(9, 30));
    writeView(viewPath(u"($Sent)"_s), {sent});

    auto notes = client();
    QVERIFY(notes->IsAvailable());
    QCOMPARE(notes->GetClientName(), u"IBM Lotus Notes 7"_s);
    QStringList folders;
    for (const MailFolder &folder : notes->ListFolders())
        folders << u"%1|%2|%3"_s.arg(folder.id, folder.displayText).arg(folder.messageCount);
    QCOMPARE(folders, (QStringList{u"($Inbox)|$Inbox|2"_s, u"($Sent)|$Sent|1"_s}));

    TOrvMailLog::clear();
    const Test::Download listed = Test::download(*notes);
    QCOMPARE(listed.error, QString());
    QCOMPARE(listed.inbox.size(), 2);
    QCOMPARE(listed.outbox.size(), 1);
    QCOMPARE(listed.outbox.first()->Date(), QDateTime(QDate(2024, 1, 6), QTime(9, 30))); // posted date

    // Every listed document is in the diagnostic log, written to "!Log.txt" at the end.
    const QStringList log = TOrvMailLog::lines();
    QCOMPARE(log.count(u"* Subject: Smlouva"_s), 1);
    QVERIFY(log.contains(u"  InetFrom: jan@alfa.cz"_s));
    QVERIFY(TOrvMailLog::write());
    QCOMPARE(TOrvMailLog::fileName(), QDir(m_config->path()).filePath(u"orvanta/!Log.txt"_s));
    QVERIFY(QString::fromUtf8(Orv::Test::readFile(TOrvMailLog::fileName())).contains(u"* Subject: Smlouva\n"_s));

    const TOrvMailPtr mail = listed.inboxWithSubject(u"Smlouva"_s);
    QVERIFY(mail);
    QCOMPARE(mail->UniqueId(), Domino::DxlWriter::unidFor(1));
    QCOMPARE(mail->Date(), QDateTime(QDate(2024, 1, 5), QTime(8, 1)));
    QCOMPARE(mail->From(), u"jan@alfa.cz"_s);
    QVERIFY(mail->HasAttach());
    QVERIFY(!listed.inboxWithSubject(u"Pozvánka"_s)->HasAttach());

    QVERIFY(notes->LoadDetail(*mail));
    QVERIFY(!mail->IsPlain());
    QVERIFY(mail->Body().contains(u"<b>HTML</b>"_s));
    QCOMPARE(mail->Attachments(), u"\"smlouva.pdf\""_s);

    QString reason;
    const QString saved = notes->SaveAttachment(*mail, 0, m_attachments, &reason);
    QCOMPARE(reason, QString());
    QCOMPARE(Orv::Test::readFile(saved), "%PDF-1.4 smlouva"_ba);
    QVERIFY(notes->sessionConvertsMime());

    // A folder saved by the name the picker showed still finds its view.
    auto byShownName = client(u"$Inbox"_s);
    QCOMPARE(Test::download(*byShownName).inbox.size(), 2);
    QVERIFY(byShownName->LoadDetail(*mail));
}

void tst_TOrvLotusClient::pickerNames_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in parentheses") << u"($Inbox)"_s << u"$Inbox"_s;
    QTest::newRow("one character inside") << u"(a)"_s << u"a"_s;
    QTest::newRow("only the parentheses") << u"()"_s << u"()"_s;
    QTest::newRow("opening one only") << u"(Koncepty"_s << u"(Koncepty"_s;
    QTest::newRow("plain name") << u"Archiv"_s << u"Archiv"_s;
}

void tst_TOrvLotusClient::pickerNames()
{
    QFETCH(QString, view);
    QFETCH(QString, shown);
    QCOMPARE(TOrvLotusClient::PickerName(view), shown);
}

void tst_TOrvLotusClient::senderAndRecipients_data()
{
    QTest::addColumn<QString>("inetFrom");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("inetSendTo");
    QTest::addColumn<QStringList>("sendTo");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");

    QTest::newRow("Internet items win") << u"jan@alfa.cz"_s << u"CN=Jan Novak/O=Alfa"_s << u"eva@beta.cz"_s
                                        << QStringList{u"CN=Eva/O=Beta"_s} << u"jan@alfa.cz"_s << u"eva@beta.cz"_s;
    QTest::newRow("INetFrom empty, From without brackets kept whole")
        << QString() << u"CN=Jan Novak/O=Alfa"_s << QString() << QStringList{u"CN=Eva/O=Beta"_s}
        << u"CN=Jan Novak/O=Alfa"_s << u"CN=Eva/O=Beta"_s;
    QTest::newRow("addresses in angle brackets") << QString() << u"Jan Novák <jan@alfa.cz>"_s << QString()
                                                 << QStringList{u"Eva <eva@beta.cz>"_s, u"Petr <petr@gama.cz>"_s}
                                                 << u"jan@alfa.cz"_s << u"eva@beta.cz;petr@gama.cz"_s;
}

void tst_TOrvLotusClient::senderAndRecipients()
{
    QFETCH(QString, inetFrom);
    QFETCH(QString, from);
    QFETCH(QString, inetSendTo);
    QFETCH(QStringList, sendTo);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);
    Domino::DxlDocumentSpec doc = document(1, u"S"_s.repeated(300));
    doc.inetFrom = inetFrom;
    doc.from = from;
    doc.inetSendTo = inetSendTo;
    doc.sendTo = sendTo;
    const TOrvMailPtr mail = loadedSingle(doc);
    QVERIFY(mail);
    QCOMPARE(mail->From(), expectedFrom);
    QCOMPARE(mail->To(), expectedTo);
    QCOMPARE(mail->Subject(), u"S"_s.repeated(250));
}

void tst_TOrvLotusClient::picksBody_data()
{
    QTest::addColumn<QByteArray>("mime");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("isPlain");

    QTest::newRow("rich text") << QByteArray() << u"Dobrý den"_s << true;
    QTest::newRow("MIME plain only") << Eml::MailBuilder().plainBody(u"Jen text"_s).build() << u"Jen text"_s << true;
    QTest::newRow("MIME multipart/alternative gives HTML")
        << alternativeMime() << u"<p>Text v <b>HTML</b></p>"_s << false;
    QTest::newRow("HTML inside multipart/mixed with a file")
        << Eml::MailBuilder().plainBody(u"a"_s).htmlBody(u"<i>b</i>"_s).attach(u"x.bin"_s, "x").build() << u"<i>b</i>"_s
        << false;
}

void tst_TOrvLotusClient::picksBody()
{
    QFETCH(QByteArray, mime);
    QFETCH(QString, body);
    QFETCH(bool, isPlain);
    Domino::DxlDocumentSpec doc = document(1, u"Tělo"_s);
    doc.mime = mime;
    const TOrvMailPtr mail = loadedSingle(doc);
    QVERIFY(mail);
    QCOMPARE(mail->Body().trimmed(), body);
    QCOMPARE(mail->IsPlain(), isPlain);
}

void tst_TOrvLotusClient::conversionRestoredOnEveryPath()
{
    Domino::DxlDocumentSpec doc = document(1, u"Smlouva"_s);
    doc.mime = alternativeMime();
    doc.files = {{u"smlouva.pdf"_s, "PDF"_ba}};
    writeView(viewPath(u"($Inbox)"_s), {doc});
    writeView(viewPath(u"($Sent)"_s), {});
    auto notes = client();
    const Test::Download listed = Test::download(*notes);
    QCOMPARE(listed.inbox.size(), 1);
    TOrvMail &mail = *listed.inbox.first();
    TOrvMail unknown(TOrvMailDirection::Inbox, Domino::DxlWriter::unidFor(99), QDateTime::currentDateTime(), {}, {}, {},
                     false);
    QString reason;

    struct Step
    {
        const char *name;
        std::function<bool()> run;
        bool succeeds;
    };
    const QList<Step> steps{
        {"detail loaded", [&] { return notes->LoadDetail(mail); }, true},
        {"unknown document", [&] { return notes->LoadDetail(unknown); }, false},
        {"attachment saved", [&] { return !notes->SaveAttachment(mail, 0, m_attachments, &reason).isEmpty(); }, true},
        {"attachment missing", [&] { return !notes->SaveAttachment(mail, 1, m_attachments, &reason).isEmpty(); },
         false},
        {"folders listed", [&] { return !notes->ListFolders().isEmpty(); }, true},
        {"store gone: detail",
         [&] {
             QDir(m_store).removeRecursively();
             return notes->LoadDetail(mail);
         },
         false},
        {"store gone: attachment", [&] { return !notes->SaveAttachment(mail, 0, m_attachments, &reason).isEmpty(); },
         false},
    };
    for (const Step &step : steps) {
        QCOMPARE_EQ(step.run(), step.succeeds);
        QVERIFY2(notes->sessionConvertsMime(), step.name);
    }
}

void tst_TOrvLotusClient::brokenViewsAndDates_data()
{
    QTest::addColumn<QString>("inbox");
    QTest::addColumn<int>("dateItem"); // which DeliveredDate to replace, -1: none
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("listed"); // inbox messages listed, -1: any
    QTest::addColumn<bool>("error");

    QTest::newRow("date as text in the system format")
        << u"($Inbox)"_s << 1 << u"<item name=\"DeliveredDate\"><text>5.3.2024 8:15:00</text></item>"_s << false << 3
        << false;
    QTest::newRow("no date: message left out") << u"($Inbox)"_s << 1 << QString() << false << 2 << false;
    QTest::newRow("unreadable date: that document reported, the rest listed")
        << u"($Inbox)"_s << 1 << u"<item name=\"DeliveredDate\"><text>zítra</text></item>"_s << false << 2 << true;
    QTest::newRow("invalid XML") << u"($Inbox)"_s << -1 << QString() << true << -1 << true;
    QTest::newRow("view missing") << u"Neexistuje"_s << -1 << QString() << false << 0 << true;
}

// Whatever breaks in the inbox, the outbox is still listed and nothing crashes.
void tst_TOrvLotusClient::brokenViewsAndDates()
{
    QFETCH(QString, inbox);
    QFETCH(int, dateItem);
    QFETCH(QString, replacement);
    QFETCH(bool, truncate);
    QFETCH(int, listed);
    QFETCH(bool, error);

    const QString inboxFile = viewPath(u"($Inbox)"_s);
    writeView(inboxFile, {document(1, u"a"_s), document(2, u"b"_s), document(3, u"c"_s)});
    writeView(viewPath(u"($Sent)"_s), {document(4, u"d"_s)});
    if (dateItem >= 0) {
        const QString replaced = replaceDeliveredDate(inboxFile, dateItem, replacement);
        QVERIFY2(replaced.isEmpty(), qPrintable(replaced));
    }
    if (truncate) {
        QFile file(inboxFile);
        QVERIFY(file.resize(file.size() / 2));
    }

    const Test::Download result = Test::download(*client(inbox));
    if (listed >= 0)
        QCOMPARE(result.inbox.size(), listed);
    QCOMPARE(!result.error.isEmpty(), error);
    QCOMPARE(result.outbox.size(), 1);
}

namespace {

// One document as the exporter writes it, around the given items.
QByteArray exportWith(const QString &items)
{
    return (u"<?xml version='1.0' encoding='utf-8'?>\n"
            u"<database xmlns='http://www.lotus.com/dxl' version='8.5'>\n"
            u"<document form='Memo'><noteinfo unid='"_s
            + Domino::DxlWriter::unidFor(7)
            + u"'/>\n<item name='Subject'><text>Forma</text></item>\n"
              u"<item name='INetFrom'><text>jan@alfa.cz</text></item>\n"_s
            + items + u"\n</document>\n</database>\n"_s)
        .toUtf8();
}

const QString Delivered = u"<item name='DeliveredDate'><datetime>20240305T101500,00+01</datetime></item>"_s;

QString mimeBody(const QByteArray &mime)
{
    return u"<mime><![CDATA["_s + QString::fromUtf8(mime) + u"]]></mime>"_s;
}

// A "Body" item as the exporter writes a MIME part in its default raw form: the part's
// fixed little-endian head (version 2, flags, part type, byte count, boundary and header
// lengths), its bytes, all in base64; with `typeWord` the item's type word (25) in front.
QString rawMimeItem(const QByteArray &part, bool typeWord, int headersLength = 0)
{
    QByteArray raw;
    const auto word = [&raw](quint16 value) { raw += char(value & 0xFF), raw += char(value >> 8); };
    if (typeWord)
        word(25);
    word(2);                        // version
    word(0), word(0);               // flags: the content is in the item itself
    raw += char(2), raw += char(0); // a body part, spare
    word(quint16(part.size()));
    word(0); // boundary length
    word(quint16(headersLength));
    word(0), word(0), word(0); // spare
    raw += part;
    return u"<item name='Body'><rawitemdata type='19'>"_s + QString::fromLatin1(raw.toBase64())
           + u"</rawitemdata></item>"_s;
}

} // namespace

void tst_TOrvLotusClient::dxlForms_data()
{
    QTest::addColumn<QByteArray>("dxl");
    QTest::addColumn<bool>("downloadError");
    QTest::addColumn<QDateTime>("date");      // the listed date; invalid: not listed
    QTest::addColumn<QString>("body");        // expected body; null: the detail cannot be loaded
    QTest::addColumn<QStringList>("files");   // offered attachments
    QTest::addColumn<QByteArray>("lastFile"); // content of the last one

    const QDateTime delivered(QDate(2024, 3, 5), QTime(10, 15), Qt::OffsetFromUTC, 3600);
    const Eml::MailBuilder mail = Eml::MailBuilder()
                                      .from(u"jan@alfa.cz"_s)
                                      .to(u"ja@orvanta.cz"_s)
                                      .subject(u"Forma"_s)
                                      .date(QDateTime(QDate(2024, 4, 2), QTime(7, 30), Qt::UTC))
                                      .plainBody(u"Tělo v MIME"_s);

    QTest::newRow("rich text") << exportWith(Delivered
                                             + u"<item name='Body'><richtext><par>Dobrý den</par>"
                                               u"<par>Jan</par></richtext></item>"_s)
                               << false << delivered.toLocalTime() << u"Dobrý den\nJan"_s << QStringList()
                               << QByteArray();
    // The exporter's raw form: its MIME parts are read; what cannot be read is listed so that
    // the user sees it, with a warning, and is never stored empty.
    const QByteArray rawMime = Eml::MailBuilder(mail).attach(u"cenik.xls"_s, "XLS").build();
    const qsizetype split = rawMime.indexOf("\r\n--=_orv_mixed\r\n", 0) + 2;
    QTest::newRow("raw MIME parts") << exportWith(
        Delivered + rawMimeItem(rawMime.left(split), true, int(rawMime.indexOf("\r\n\r\n")) + 4)
        + rawMimeItem(rawMime.mid(split), false))
                                    << false << delivered.toLocalTime() << u"Tělo v MIME"_s
                                    << QStringList{u"cenik.xls"_s} << "XLS"_ba;
    QTest::newRow("raw rich text (CD records)")
        << exportWith(Delivered + u"<item name='Body'><rawitemdata type='1'>AQD/AAAAhQAYAAAA</rawitemdata></item>"_s)
        << true << delivered.toLocalTime() << QString() << QStringList() << QByteArray();
    for (const char *type : {"19", "25"}) {
        QTest::addRow("raw MIME part too short to read, type %s", type)
            << exportWith(Delivered
                          + u"<item name='Body'><rawitemdata type='%1'>AgAAAAEAAAACAAAAVGV4dA==</rawitemdata>"
                            u"</item>"_s.arg(QLatin1String(type)))
            << true << delivered.toLocalTime() << QString() << QStringList() << QByteArray();
    }
    QTest::newRow("MIME only, dated by its headers")
        << exportWith(mimeBody(mail.build())) << false
        << QDateTime(QDate(2024, 4, 2), QTime(7, 30), Qt::UTC).toLocalTime() << u"Tělo v MIME"_s << QStringList()
        << QByteArray();
    QTest::newRow("files inside the MIME stream")
        << exportWith(Delivered
                      + mimeBody(Eml::MailBuilder(mail)
                                     .attach(u"faktura.pdf"_s, "%PDF faktura", "application/pdf")
                                     .attach(u"Příloha č. 2.txt"_s, "druhá", "text/plain")
                                     .build()))
        << false << delivered.toLocalTime() << u"Tělo v MIME"_s << QStringList{u"faktura.pdf"_s, u"Příloha č. 2.txt"_s}
        << "druhá"_ba;
    QTest::newRow("file item and MIME attachment")
        << exportWith(Delivered
                      + u"<item name='$FILE'><object><file name='smlouva.pdf'><filedata>JVBERg==</filedata></file>"
                        u"</object></item>"_s
                      + mimeBody(Eml::MailBuilder(mail).attach(u"cenik.xls"_s, "XLS").build()))
        << false << delivered.toLocalTime() << u"Tělo v MIME"_s << QStringList{u"smlouva.pdf"_s, u"cenik.xls"_s}
        << "XLS"_ba;
    QTest::newRow("attachment reference in rich text")
        << exportWith(Delivered
                      + u"<item name='Body'><richtext><par>Viz příloha <attachmentref name='a.pdf' "
                        u"displayname='a.pdf'><picture height='34px' width='61px'><gif>R0lGODlhAQABAAAAACw=</gif>"
                        u"</picture>a.pdf</attachmentref></par></richtext></item>"_s)
        << false << delivered.toLocalTime() << u"Viz příloha "_s << QStringList() << QByteArray();
    QTest::newRow("rich text with a table and a section")
        << exportWith(Delivered
                      + u"<item name='Body'><richtext><pardef id='1'/><par def='1'>Úvod</par><table><tablerow>"
                        u"<tablecell><par def='1'><run><font style='bold'/>buňka</run></par></tablecell></tablerow>"
                        u"</table><section><sectiontitle>Titulek</sectiontitle><par def='1'>Oddíl</par></section>"
                        u"</richtext></item>"_s)
        << false << delivered.toLocalTime() << u"Úvod\nbuňka\nOddíl"_s << QStringList() << QByteArray();
    QTest::newRow("unreadable date") << exportWith(u"<item name='DeliveredDate'><text>zítra ráno</text></item>"_s)
                                     << true << QDateTime() << QString() << QStringList() << QByteArray();
}

void tst_TOrvLotusClient::dxlForms()
{
    QFETCH(QByteArray, dxl);
    QFETCH(bool, downloadError);
    QFETCH(QDateTime, date);
    QFETCH(QString, body);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, lastFile);

    QVERIFY(Orv::Test::writeFile(viewPath(u"($Inbox)"_s), dxl));
    writeView(viewPath(u"($Sent)"_s), {});
    auto notes = client();
    const Test::Download listed = Test::download(*notes);
    QCOMPARE(!listed.error.isEmpty(), downloadError);
    QCOMPARE(listed.inbox.size(), date.isValid() ? 1 : 0);
    if (!date.isValid())
        return;
    TOrvMail &mail = *listed.inbox.first();
    QCOMPARE(mail.Date(), date);
    QCOMPARE(mail.HasAttach(), !files.isEmpty());

    QCOMPARE(notes->LoadDetail(mail), !body.isNull());
    if (body.isNull())
        return;
    QCOMPARE(mail.Body().trimmed(), body.trimmed());
    QCOMPARE(mail.attachmentList(), files);
    if (files.isEmpty())
        return;
    QString reason;
    const QString saved = notes->SaveAttachment(mail, int(files.size()) - 1, m_attachments, &reason);
    QVERIFY2(!saved.isEmpty(), qPrintable(reason));
    QCOMPARE(Orv::Test::readFile(saved), lastFile);
}

QTEST_GUILESS_MAIN(tst_TOrvLotusClient)
#include "tst_TOrvLotusClient.moc"
