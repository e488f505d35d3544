/*
 * Qt Test cases for the EML mail store, built with StoreBuilder or MailBuilder in a QTemporaryDir
 * and read back through StoreNamespace. Reading goes from store to folder (OpenFolder by folderId)
 * to a walk of MessageProps (GetFirstMessage, then GetNextMessage) to a MimeMessage (OpenMessage
 * by messageId) to a body (BindToObject on a handle from GetAttachments). The cases check that ids
 * stay the same across sessions and Maildir renames, which text bodies are picked, the fallback
 * order for the received time, and the names given to attachments. Further cases feed broken
 * input, files that hold no MIME, and very large header blocks.
 */
#include "platform/eml/MimeMessage.h"
#include "platform/eml/StoreBuilder.h"
#include "platform/eml/StoreNamespace.h"

#include "base/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Layout = Eml::StoreBuilder::Layout;

// Registers Layout with the meta-type system, which QTest::addColumn and QFETCH need for it to be
// a data column.
Q_DECLARE_METATYPE(Layout)

class tst_EmlStore : public QObject
{
    Q_OBJECT

private slots:
    // Each *_data slot adds rows, and QTest runs the slot of the same name without the suffix once
    // per row.
    void readsGeneratedStore_data();
    void readsGeneratedStore();
    void picksTextBodies_data();
    void picksTextBodies();
    void receivedTimeFallsBack_data();
    void receivedTimeFallsBack();
    void attachmentNamesStayInTheirDirectory();
    void maildirFlagChangeKeepsNumber();
    void brokenInputGivesCleanErrors();
    void filesWithoutMimeAreWalked();
    void hugeHeaderKeepsSubjectAndDate_data();
    void hugeHeaderKeepsSubjectAndDate();
};

namespace {

// Searches the top-level folders by exact name and returns a default FolderProps when none
// matches.
Eml::FolderProps folderNamed(const Eml::StoreNamespace &store, const QString &name)
{
    for (const Eml::FolderProps &f : store.SubFolders())
        if (f.name == name)
            return f;
    return {};
}

// Puts a Windows Mail store under "store" inside dir and returns the path of the one file added to
// Inbox, which callers then edit on disk.
QString writeOne(const QTemporaryDir &dir, const Eml::MailBuilder &mail)
{
    Eml::StoreBuilder builder(dir.filePath(u"store"_s), Layout::WindowsMail);
    return builder.addMessage(u"Inbox"_s, mail);
}

} // namespace

void tst_EmlStore::readsGeneratedStore_data()
{
    // The sent folder is named differently in each layout: "Sent Items" for Windows Mail and
    // "Sent" for Maildir.
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("sentName");
    QTest::newRow("windows mail") << Layout::WindowsMail << u"Sent Items"_s;
    QTest::newRow("maildir") << Layout::Maildir << u"Sent"_s;
}

void tst_EmlStore::readsGeneratedStore()
{
    QFETCH(Layout, layout);
    QFETCH(QString, sentName);
    QTemporaryDir dir;
    Eml::StoreBuilder::Sample sample;
    sample.inboxCount = 12;
    sample.sentCount = 7;
    Eml::StoreBuilder(dir.path(), layout).writeSample(sample);

    const Eml::StoreNamespace store(dir.path());
    const Eml::FolderProps inbox = folderNamed(store, u"Inbox"_s);
    const Eml::FolderProps sent = folderNamed(store, sentName);
    QCOMPARE(inbox.messageCount, 12);
    QCOMPARE(sent.messageCount, 7);
    QVERIFY(inbox.folderId != sent.folderId);
    // The folder id is derived from the folder's relative path, so it does not depend on the order
    // in which folders are listed.
    QCOMPARE(inbox.folderId, Eml::stableId(inbox.relativePath)); // the documented rule

    // Identifiers and numbers are the same in a second session.
    const auto walk = [&](quint32 folderId) {
        QList<Eml::MessageProps> list;
        // Builds a new StoreNamespace on each call, so equal ids from two walks show that numbers
        // are not counters kept by one reader object.
        auto folder = Eml::StoreNamespace(dir.path()).OpenFolder(folderId);
        Eml::MessageProps props;
        for (bool ok = folder->GetFirstMessage(props); ok; ok = folder->GetNextMessage(props))
            list << props;
        // Ends the walk that GetFirstMessage started.
        folder->GetMessageClose();
        return list;
    };
    const QList<Eml::MessageProps> first = walk(inbox.folderId);
    const QList<Eml::MessageProps> second = walk(inbox.folderId);
    QCOMPARE(first.size(), 12);
    QSet<quint32> numbers;
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(second.at(i).messageId, first.at(i).messageId);
        numbers << first.at(i).messageId;
    }
    // 12 distinct numbers for 12 messages means no duplicates, and 0 must never be used as a
    // message number.
    QCOMPARE(numbers.size(), 12);
    QVERIFY(!numbers.contains(0));

    // The first entry of the walk is message 0 of the sample, so its fields come from the sample's
    // index 0 and start time.
    const Eml::MessageProps &m0 = first.at(0);
    QCOMPARE(m0.subject, u"Přijatá zpráva č. 0"_s);
    QCOMPARE(m0.displayFrom, u"Odesílatel 0"_s);
    QCOMPARE(m0.displayTo, sample.ownAddress);
    QCOMPARE(m0.received, sample.start);

    auto folder = store.OpenFolder(inbox.folderId);
    int withAttachment = 0;
    for (const Eml::MessageProps &props : first) {
        auto message = folder->OpenMessage(props.messageId);
        QVERIFY(message);
        QVERIFY(message->GetProp("Message-ID")->endsWith(u"@orvanta.test>"_s));
        QVERIFY(message->GetProp("From")->contains(u"<jan.novak@alfa.cz>"_s)
                || message->GetProp("From")->contains(u"<eva.svobodova@beta.cz>"_s));
        QVERIFY(message->GetTextBody(Eml::TXT_HTML)->contains(u"<b>"_s));
        const QList<Eml::HBODY> handles = message->GetAttachments();
        if (handles.isEmpty())
            continue;
        ++withAttachment;
        auto body = message->BindToObject(handles.first());
        QVERIFY(body->IsType(Eml::IBT_ATTACHMENT));
        QVERIFY(body->GetDisplayName().startsWith(u"příloha-"_s));
        QVERIFY(body->GetData().startsWith("obsah "));
        QVERIFY(body->GetProp("Content-Disposition")->contains(u"filename*="_s));
    }
    // The sample attaches a file to every fifth message, which gives three out of twelve.
    QCOMPARE(withAttachment, 3); // messages 0, 5 and 10
    // Numbers and folder ids that were never handed out return null instead of throwing.
    QVERIFY(!folder->OpenMessage(12345));
    QVERIFY(!store.OpenFolder(0xDEADBEEF));
}

void tst_EmlStore::picksTextBodies_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("hasHtml");
    QTest::addColumn<bool>("hasPlain");
    // A null QString means that part is left out of the mail. The plain-only row keeps its CRLF,
    // which must come back byte for byte.
    QTest::newRow("plain only") << u"Ahoj\r\nsvěte"_s << QString() << false << true;
    QTest::newRow("alternative gives both") << u"Ahoj"_s << u"<p>Ahoj</p>"_s << true << true;
    QTest::newRow("html only") << QString() << u"<p>Ahoj</p>"_s << true << false;
}

void tst_EmlStore::picksTextBodies()
{
    QFETCH(QString, plain);
    QFETCH(QString, html);
    QFETCH(bool, hasHtml);
    QFETCH(bool, hasPlain);
    Eml::MailBuilder mail;
    mail.from(u"a@b.cz"_s).subject(u"x"_s);
    // Tests isNull, not isEmpty, so only a null column omits the part.
    if (!plain.isNull())
        mail.plainBody(plain);
    if (!html.isNull())
        mail.htmlBody(html);
    auto message = Eml::MimeMessage::fromData(mail.build());
    QCOMPARE(message->GetTextBody(Eml::TXT_HTML).has_value(), hasHtml);
    QCOMPARE(message->GetTextBody(Eml::TXT_PLAIN).has_value(), hasPlain);
    if (hasHtml)
        QCOMPARE(*message->GetTextBody(Eml::TXT_HTML), html);
    if (hasPlain)
        QCOMPARE(*message->GetTextBody(Eml::TXT_PLAIN), plain);
    QVERIFY(message->GetAttachments().isEmpty());
    // MailBuilder adds no Message-ID unless asked, so the header lookup gives an empty optional.
    QVERIFY(!message->GetProp("Message-ID"));
}

void tst_EmlStore::receivedTimeFallsBack_data()
{
    QTest::addColumn<bool>("withReceived");
    QTest::addColumn<bool>("withDate");
    QTest::addColumn<QDateTime>("expected");
    // Three different times show which source won: the Received header first, then Date, then the
    // file's modification time.
    const QDateTime received(QDate(2023, 5, 1), QTime(10, 0));
    const QDateTime date(QDate(2023, 4, 30), QTime(9, 30));
    const QDateTime fileTime(QDate(2022, 1, 2), QTime(3, 4, 5));
    QTest::newRow("received header wins") << true << true << received;
    QTest::newRow("date header") << false << true << date;
    QTest::newRow("file time") << false << false << fileTime;
}

void tst_EmlStore::receivedTimeFallsBack()
{
    QFETCH(bool, withReceived);
    QFETCH(bool, withDate);
    QFETCH(QDateTime, expected);
    QTemporaryDir dir;
    Eml::MailBuilder mail;
    mail.from(u"a@b.cz"_s).subject(u"x"_s).plainBody(u"y"_s);
    // These values must match the expected times in the _data rows.
    if (withReceived)
        mail.received(QDateTime(QDate(2023, 5, 1), QTime(10, 0)));
    if (withDate)
        mail.date(QDateTime(QDate(2023, 4, 30), QTime(9, 30)));
    const QString path = writeOne(dir, mail);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The modification time is set after writing, because writing the file would otherwise
    // overwrite it. The time only matters in the row that has neither header.
    QVERIFY(file.setFileTime(QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
    file.close();

    const Eml::StoreNamespace store(dir.filePath(u"store"_s));
    auto folder = store.OpenFolder(folderNamed(store, u"Inbox"_s).folderId);
    Eml::MessageProps props;
    QVERIFY(folder->GetFirstMessage(props));
    QCOMPARE(props.received, expected);
}

void tst_EmlStore::attachmentNamesStayInTheirDirectory()
{
    Eml::MailBuilder mail;
    mail.from(u"a@b.cz"_s)
        .subject(u"x"_s)
        .plainBody(u"y"_s)
        .attach(u"../../etc/passwd"_s, "root")
        .attach(u"C:\\Windows\\evil.exe"_s, "MZ")
        .attach(QString(), "nameless");
    auto message = Eml::MimeMessage::fromData(mail.build());
    const QList<Eml::HBODY> handles = message->GetAttachments();
    QCOMPARE(handles.size(), 3);
    for (Eml::HBODY h : handles) {
        const QString name = message->BindToObject(h)->GetDisplayName();
        // Each display name must be non-empty, contain neither kind of path separator, and not be
        // "..". On failure QVERIFY2 prints the name.
        QVERIFY2(!name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u".."_s, qPrintable(name));
    }
    // The test expects handle 3 (after the three attachments) and a negative handle to bind to
    // nothing.
    QVERIFY(!message->BindToObject(3));
    QVERIFY(!message->BindToObject(-1));
}

void tst_EmlStore::maildirFlagChangeKeepsNumber()
{
    QTemporaryDir dir;
    Eml::StoreBuilder builder(dir.path(), Layout::Maildir);
    const QString path = builder.addMessage(u"Inbox"_s, Eml::MailBuilder().from(u"a@b.cz"_s).plainBody(u"x"_s));
    const Eml::StoreNamespace store(dir.path());
    const quint32 inboxId = folderNamed(store, u"Inbox"_s).folderId;
    Eml::MessageProps before;
    QVERIFY(store.OpenFolder(inboxId)->GetFirstMessage(before));

    // A reader marks it replied and moves it to new/: the number must not change.
    const QString moved =
        QDir(dir.path()).filePath(u"new/"_s + QFileInfo(path).fileName().replace(u":2,S"_s, u":2,RS"_s));
    QVERIFY(QFile::rename(path, moved));
    Eml::MessageProps after;
    auto folder = store.OpenFolder(inboxId);
    QVERIFY(folder->GetFirstMessage(after));
    // The number must survive both the rename and the move, and it must still open the message.
    QCOMPARE(after.messageId, before.messageId);
    QVERIFY(folder->OpenMessage(after.messageId));
}

void tst_EmlStore::brokenInputGivesCleanErrors()
{
    // A store root that does not exist throws EOrvIoError from the constructor itself.
    QVERIFY_THROWS_EXCEPTION(EOrvIoError, Eml::StoreNamespace(u"/nonexistent/store"_s));

    // Garbage and cut-off MIME parse or fail cleanly, never crash.
    const QByteArray full = Eml::MailBuilder()
                                .from(u"a@b.cz"_s)
                                .plainBody(u"x"_s)
                                .htmlBody(u"<p>x</p>"_s)
                                .attach(u"a.bin"_s, QByteArray(3000, 'z'))
                                .build();
    // Cuts the message into prefixes at steps of 97 bytes, starting with the empty one. Each
    // prefix must either read or throw EOrvIoError with a user text. Any other exception fails the
    // test.
    for (qsizetype cut = 0; cut < full.size(); cut += 97) {
        try {
            auto message = Eml::MimeMessage::fromData(full.left(cut));
            (void)message->GetTextBody(Eml::TXT_HTML);
            for (Eml::HBODY h : message->GetAttachments())
                (void)message->BindToObject(h)->GetData();
        } catch (const EOrvIoError &e) {
            QVERIFY(!e.userText().isEmpty());
        }
    }
    QByteArray noise;
    // Builds repeatable bytes covering every byte value, with no MIME structure.
    for (int i = 0; i < 5000; ++i)
        noise += char((i * 7919) % 256);
    // Either result is accepted here: a parse, or an EOrvIoError.
    try {
        (void)Eml::MimeMessage::fromData(noise)->GetAttachments();
    } catch (const EOrvIoError &) {
    }
}

// An empty file and a text that is no MIME message sit between real messages: the walk
// gives all four, in order, so none vanishes from the list and none hides its neighbours.
void tst_EmlStore::filesWithoutMimeAreWalked()
{
    QTemporaryDir dir;
    Eml::StoreBuilder builder(dir.filePath(u"store"_s), Layout::WindowsMail);
    // The builder's own file comes first in the walk. The hand-written files are numbered 2, 3 and
    // 4 so the test can expect them after it, in that order.
    builder.addMessage(u"Inbox"_s, Eml::MailBuilder().from(u"a@b.cz"_s).subject(u"první"_s).plainBody(u"x"_s));
    const QString folder = builder.folderPath(u"Inbox"_s);
    QFile empty(folder + u"/2 prázdný.eml"_s);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(folder + u"/3 poznámka.eml"_s);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // 300 control bytes with no header lines at all.
    text.write(QByteArray(300, '\x01'));
    text.close();
    QFile last(folder + u"/4 poslední.eml"_s);
    QVERIFY(last.open(QIODevice::WriteOnly));
    last.write(Eml::MailBuilder().from(u"c@d.cz"_s).subject(u"poslední"_s).plainBody(u"y"_s).build());
    last.close();

    Eml::StoreNamespace store(dir.filePath(u"store"_s));
    const auto opened = store.OpenFolder(folderNamed(store, u"Inbox"_s).folderId);
    QVERIFY(opened);
    // The count includes the empty file and the non-MIME file.
    QCOMPARE(opened->props().messageCount, 4);
    QStringList walked;
    Eml::MessageProps props;
    for (bool more = opened->GetFirstMessage(props); more; more = opened->GetNextMessage(props)) {
        // Files without headers still need a valid received time.
        QVERIFY(props.received.isValid());
        // Each entry is "file name:subject", so a file without a subject ends in a bare colon.
        walked << QFileInfo(props.filePath).fileName() + u':' + props.subject;
    }
    QCOMPARE(walked.size(), 4);
    // Only the subject of the first entry is checked, because the builder chooses its file name.
    QCOMPARE(walked.first().section(u':', 1), u"první"_s);
    QCOMPARE(walked.at(1), u"2 prázdný.eml:"_s);
    QCOMPARE(walked.at(2), u"3 poznámka.eml:"_s);
    QCOMPARE(walked.last(), u"4 poslední.eml:poslední"_s);
}

void tst_EmlStore::hugeHeaderKeepsSubjectAndDate_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QDateTime>("received");
    QTest::addColumn<QString>("firstRecipient");

    // The Subject is an RFC 2047 encoded word, and the Date is given at +0100.
    const QByteArray tail = "Subject: =?UTF-8?Q?Vlastn=C3=AD_p=C5=99edm=C4=9Bt?=\r\n"
                            "Date: Sat, 03 Feb 2024 10:20:00 +0100\r\n"
                            "MIME-Version: 1.0\r\n\r\ntext\r\n";
    // 10:20 at +0100 is 09:20 UTC.
    const QDateTime date(QDate(2024, 2, 3), QTime(9, 20), Qt::UTC);
    QByteArrayList recipients;
    // 100,000 addresses make a header block far larger than the listing keeps. The rows then fold
    // them, put them on one line, or place them in Cc ahead of a single To.
    for (int i = 0; i < 100'000; ++i)
        recipients << "prijemce" + QByteArray::number(i) + "@example.org";

    QTest::newRow("100,000 recipients, folded")
        << "From: a@b.cz\r\nTo: " + recipients.join(",\r\n ") + "\r\n" + tail << date << u"prijemce0@example.org"_s;
    QTest::newRow("100,000 recipients on one line")
        << "From: a@b.cz\r\nTo: " + recipients.join(", ") + "\r\n" + tail << date << u"prijemce0@example.org"_s;
    QTest::newRow("100,000 copies before the recipient")
        << "From: a@b.cz\r\nCc: " + recipients.join(",\r\n ") + "\r\nTo: jediny@example.org\r\n" + tail << date
        << u"jediny@example.org"_s;
    QByteArray hops;
    for (int i = 0; i < 20'000; ++i)
        hops += "Received: from hop" + QByteArray::number(i) + ".example.org; Fri, 02 Feb 2024 08:00:00 +0000\r\n";
    // The topmost Received line, 11:00 at +0100 (10:00 UTC), must win over the 20,000 older hops
    // below it.
    QTest::newRow("20,000 hops, the topmost one counts")
        << "Received: by mx.orvanta.cz; Sat, 03 Feb 2024 11:00:00 +0100\r\n" + hops
               + "From: a@b.cz\r\nTo: jediny@example.org\r\n" + tail
        << QDateTime(QDate(2024, 2, 3), QTime(10, 0), Qt::UTC) << u"jediny@example.org"_s;
}

// A header block far over what the listing keeps still gives the message its own subject and
// date, not an empty subject and the file's time.
void tst_EmlStore::hugeHeaderKeepsSubjectAndDate()
{
    QFETCH(QByteArray, message);
    QFETCH(QDateTime, received);
    QFETCH(QString, firstRecipient);
    QTemporaryDir dir;
    Eml::StoreBuilder builder(dir.filePath(u"store"_s), Layout::WindowsMail);
    // Writes the raw bytes straight into the Inbox folder, bypassing addMessage, so the header is
    // exactly as the row gives it.
    QFile file(builder.folderPath(u"Inbox"_s) + u"/velka.eml"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(message);
    file.close();

    const Eml::StoreNamespace store(dir.filePath(u"store"_s));
    auto folder = store.OpenFolder(folderNamed(store, u"Inbox"_s).folderId);
    Eml::MessageProps props;
    QVERIFY(folder->GetFirstMessage(props));
    QCOMPARE(props.subject, u"Vlastní předmět"_s);
    QCOMPARE(props.received, received);
    QCOMPARE(props.displayFrom, u"a@b.cz"_s);
    // The recipients are listed separated by "; ". The list must begin with the first To address
    // and not with a Cc address.
    QVERIFY2(props.displayTo.startsWith(firstRecipient), qPrintable(props.displayTo.left(100)));
    // What was kept of a cut address list ends with a whole address.
    QVERIFY2(props.displayTo.section(u"; "_s, -1).endsWith(u"@example.org"_s), qPrintable(props.displayTo.right(100)));
}

// Generates a main that runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_EmlStore)
#include "tst_EmlStore.moc"
