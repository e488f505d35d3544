/*
 * Qt Test cases for the .pst object model, the Items filter parser and the RTF-to-HTML reader. The
 * date, filter and RTF cases run on inline data. The store cases open fixture files under
 * ORV_FIXTURES_DIR and are skipped when these are absent. Most store cases start from
 * firstMessage, a depth-first walk over the folders that returns the first message a broad
 * ReceivedTime filter finds, together with the NameSpace that keeps its store open. Each case
 * opens its own NameSpace, so the cases share no state.
 */
#include "platform/pst/PstFilter.h"
#include "platform/pst/PstStore.h"
#include "platform/pst/RtfHtml.h"

#include "platform/eml/MimeMessage.h"

#include "base/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_PstStore : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table; QTest then runs the slot of the same name once per row.
    void parsesFilterDates_data();
    void parsesFilterDates();
    void rejectsBadFilters_data();
    void rejectsBadFilters();

    void listsFoldersWithStableIds();
    void readsMessageHeaders_data();
    void readsMessageHeaders();
    void filterExcludesOlderMessages();
    void savesAttachment();
    void readsTwoHundredRecipients();
    void replyGivesSenderAddress();
    void unknownIdsAreNotFound();
    void truncatedStoreGivesCleanError();

    void messageIdsNameTheirStore();
    void ipmSubtreeLeavesOutSearchFolders();
    void htmlFromRtf_data();
    void htmlFromRtf();
    void rtfOnlyBodyGivesItsHtml_data();
    void rtfOnlyBodyGivesItsHtml();
    void attachedMessageIsSavedAsEml_data();
    void attachedMessageIsSavedAsEml();

private:
    static QString fixture(const QString &name);
    // Holds the session with the message. Members are destroyed in reverse order, so item goes
    // before the NameSpace it came from.
    struct Found
    {
        std::unique_ptr<Pst::NameSpace> ns;
        std::unique_ptr<Pst::MailItem> item;
    };
    // The first message found in any folder of the store.
    static Found firstMessage(const QString &name);
};

// An empty path means the fixture file does not exist, and callers then skip the test.
QString tst_PstStore::fixture(const QString &name)
{
    const QString path = QStringLiteral(ORV_FIXTURES_DIR "/pst/") + name;
    return QFile::exists(path) ? path : QString();
}

// name must be a string literal, because it is pasted into the QSKIP message. QSKIP also returns
// from the test function.
#define REQUIRE_FIXTURE(var, name) \
    const QString var = fixture(name); \
    if (var.isEmpty()) \
        QSKIP("fixture pst/" name " is absent (../shared/fixtures not available)");

// pending is a stack, so the walk goes depth-first and takes the last pushed subfolder first.
// Folders with no messages are passed over without building Items. The filter matches every
// message received from 1980 on; messages with no received time never match. When nothing is
// found, item stays null.
tst_PstStore::Found tst_PstStore::firstMessage(const QString &path)
{
    Found found;
    found.ns = Pst::NameSpace::open(path);
    std::vector<std::unique_ptr<Pst::MAPIFolder>> pending;
    pending.push_back(found.ns->GetRootFolder());
    while (!pending.empty()) {
        std::unique_ptr<Pst::MAPIFolder> folder = std::move(pending.back());
        pending.pop_back();
        if (folder->ItemCount() > 0) {
            found.item = folder->Items()->Find(u"[ReceivedTime] >= \"1/1/1980 0:00am\""_s);
            if (found.item)
                return found;
        }
        for (auto &sub : folder->Folders())
            pending.push_back(std::move(sub));
    }
    return found;
}

// Dates are day first. "0:00am" allows am glued to the time, "12:30 AM" gives 0:30 and "3:15pm"
// gives 15:15. The 31st of February and an ISO-style date both give an invalid QDateTime.
void tst_PstStore::parsesFilterDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("midnight am glued") << u"1/1/1980 0:00am"_s << QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    QTest::newRow("day first") << u"13/2/2024 0:00am"_s << QDateTime(QDate(2024, 2, 13), QTime(0, 0));
    QTest::newRow("12am is midnight") << u"5/6/2020 12:30 AM"_s << QDateTime(QDate(2020, 6, 5), QTime(0, 30));
    QTest::newRow("pm adds 12 hours") << u"5/6/2020 3:15pm"_s << QDateTime(QDate(2020, 6, 5), QTime(15, 15));
    QTest::newRow("date only") << u"31/12/1999"_s << QDateTime(QDate(1999, 12, 31), QTime(0, 0));
    QTest::newRow("impossible day") << u"31/2/2020 0:00am"_s << QDateTime();
    QTest::newRow("month first is no date") << u"2020-01-01"_s << QDateTime();
}

void tst_PstStore::parsesFilterDates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(Pst::Internal::ItemFilter::parseDate(text), expected);
}

// parse must throw EOrvUserError for each row: an unknown property, an unquoted value, a date it
// cannot read, and two conditions joined by AND.
void tst_PstStore::rejectsBadFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("unknown property") << u"[Importance] = \"1\""_s;
    QTest::newRow("no quotes") << u"[ReceivedTime] >= 1/1/1980"_s;
    QTest::newRow("bad date") << u"[ReceivedTime] >= \"yesterday\""_s;
    QTest::newRow("two conditions") << u"[ReceivedTime] >= \"1/1/1980\" AND [Subject] = \"x\""_s;
}

void tst_PstStore::rejectsBadFilters()
{
    QFETCH(QString, filter);
    QVERIFY_THROWS_EXCEPTION(EOrvUserError, Pst::Internal::ItemFilter::parse(filter));
}

void tst_PstStore::listsFoldersWithStableIds()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    // Writes one line per folder (id, name, item type, message count) in walk order. Two separate
    // openings must give identical lists, which shows that both the ids and the order are stable.
    const auto collect = [&path] {
        QStringList lines;
        auto ns = Pst::NameSpace::open(path);
        std::vector<std::unique_ptr<Pst::MAPIFolder>> pending;
        pending.push_back(ns->GetRootFolder());
        while (!pending.empty()) {
            auto folder = std::move(pending.back());
            pending.pop_back();
            lines << u"%1 %2 %3 %4"_s.arg(folder->EntryID(), folder->Name())
                         .arg(folder->DefaultItemType())
                         .arg(folder->ItemCount());
            for (auto &sub : folder->Folders())
                pending.push_back(std::move(sub));
        }
        return lines;
    };
    const QStringList first = collect();
    // More than one line means the root has subfolders, so the comparison tests more than the root
    // alone.
    QVERIFY(first.size() > 1);
    QCOMPARE(collect(), first);

    auto ns = Pst::NameSpace::open(path);
    auto root = ns->GetRootFolder();
    // The root's id must lead back to the same folder in the same session.
    auto again = ns->GetFolderFromID(root->EntryID());
    QCOMPARE(again->Name(), root->Name());
    QCOMPARE(again->EntryID(), root->EntryID());
}

void tst_PstStore::readsMessageHeaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("attachments");
    QTest::addColumn<bool>("hasSender");
    QTest::newRow("sample1: one attachment") << u"sample1.pst"_s << 1 << true;
    // An unsent draft: no sender.
    QTest::newRow("attachAndInline: file and inline image") << u"attachAndInline.pst"_s << 2 << false;
}

void tst_PstStore::readsMessageHeaders()
{
    QFETCH(QString, file);
    QFETCH(int, attachments);
    QFETCH(bool, hasSender);
    const QString path = fixture(file);
    if (path.isEmpty())
        QSKIP("the .pst fixtures are absent (../shared/fixtures not available)");
    Found found = firstMessage(path);
    QVERIFY2(found.item, "no message found");
    Pst::MailItem &item = *found.item;
    QVERIFY(!item.EntryID().isEmpty());
    QVERIFY(!item.Subject().isEmpty());
    // The subject must not begin with the control character 0x01.
    QVERIFY(!item.Subject().startsWith(QChar(0x01)));
    QVERIFY(item.ReceivedTime().isValid());
    // This holds because firstMessage's filter takes only messages received from 1980 on.
    QVERIFY(item.ReceivedTime().date().year() >= 1980);
    QCOMPARE(!item.SenderName().isEmpty(), hasSender);
    QVERIFY(!item.HTMLBody().isEmpty());
    QCOMPARE(item.Attachments().Count(), attachments);

    // The message is found again by its identifier, in a new session too.
    auto other = Pst::NameSpace::open(path);
    auto again = other->GetItemFromID(item.EntryID());
    QVERIFY(again);
    QCOMPARE(again->Subject(), item.Subject());
    QCOMPARE(again->ReceivedTime(), item.ReceivedTime());
}

// The message is looked for again by walking the folders, so the filter is tried on the folder
// that actually holds it. A message received 5 March 2009 gives the filters "5/3/2009 0:00am" and
// "6/3/2009 0:00am".
void tst_PstStore::filterExcludesOlderMessages()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    const QDateTime received = found.item->ReceivedTime();
    const QString id = found.item->EntryID();

    // Find the folder that holds it and filter around its date.
    std::vector<std::unique_ptr<Pst::MAPIFolder>> pending;
    pending.push_back(found.ns->GetRootFolder());
    while (!pending.empty()) {
        auto folder = std::move(pending.back());
        pending.pop_back();
        auto items = folder->Items();
        // An empty filter walks every message of the folder; FindNext continues from the previous
        // match.
        for (auto m = items->Find({}); m; m = items->FindNext()) {
            if (m->EntryID() != id)
                continue;
            const QDate day = received.date();
            const QString before =
                u"[ReceivedTime] >= \"%1/%2/%3 0:00am\""_s.arg(day.day()).arg(day.month()).arg(day.year());
            const QDate next = day.addDays(1);
            const QString after =
                u"[ReceivedTime] >= \"%1/%2/%3 0:00am\""_s.arg(next.day()).arg(next.month()).arg(next.year());
            // The day's filter must find some message. The next day's filter must find none in
            // this folder. Each Find uses new Items, so the outer walk is left where it was.
            QVERIFY(folder->Items()->Find(before));
            QVERIFY(!folder->Items()->Find(after));
            return;
        }
        for (auto &sub : folder->Folders())
            pending.push_back(std::move(sub));
    }
    QFAIL("message not found again by walking the folders");
}

// Indices are 1-based. A file name without "/" stays inside the temporary directory. The saved
// file must be exactly as long as Size() reports, and not empty.
void tst_PstStore::savesAttachment()
{
    REQUIRE_FIXTURE(path, "attachAndInline.pst");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    const Pst::Attachments attachments = found.item->Attachments();
    QVERIFY(attachments.Count() > 0);
    QTemporaryDir dir;
    for (int i = 1; i <= attachments.Count(); ++i) {
        const Pst::Attachment &a = attachments.Item(i);
        QVERIFY(!a.FileName().isEmpty());
        QVERIFY(!a.FileName().contains(u'/'));
        const QString target = dir.filePath(a.FileName());
        a.SaveAsFile(target);
        QCOMPARE(QFileInfo(target).size(), a.Size());
        QVERIFY(a.Size() > 0);
    }
}

// Every one of the 200 recipients must have an address, and the set of addresses must also hold
// 200, so none repeats.
void tst_PstStore::readsTwoHundredRecipients()
{
    REQUIRE_FIXTURE(path, "200_recipients.pst");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    const Pst::Recipients recipients = found.item->Recipients();
    QCOMPARE(recipients.Count(), 200);
    QStringList addresses;
    for (int i = 1; i <= recipients.Count(); ++i) {
        QVERIFY2(!recipients.Item(i).Address.isEmpty(), qPrintable(u"recipient %1"_s.arg(i)));
        addresses << recipients.Item(i).Address;
    }
    QCOMPARE(QSet<QString>(addresses.begin(), addresses.end()).size(), 200);
}

void tst_PstStore::replyGivesSenderAddress()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    // The draft must have exactly one recipient, and that recipient must have an address.
    auto reply = found.item->Reply();
    QVERIFY(reply);
    QCOMPARE(reply->Recipients().Count(), 1);
    QVERIFY(!reply->Recipients().Item(1).Address.isEmpty());
    QVERIFY(reply->EntryID().isEmpty()); // a draft, never stored
}

void tst_PstStore::unknownIdsAreNotFound()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    auto ns = Pst::NameSpace::open(path);
    // "FFFFFF00" is a node number the store does not contain, and "not hex" cannot be read as one;
    // both give nullptr.
    QVERIFY(!ns->GetItemFromID(u"FFFFFF00"_s));
    QVERIFY(!ns->GetItemFromID(u"not hex"_s));
    QVERIFY(!ns->GetItemFromID(ns->GetRootFolder()->EntryID())); // a folder is no message
    // For a folder, an unknown id throws instead of giving nullptr.
    QVERIFY_THROWS_EXCEPTION(EOrvIoError, ns->GetFolderFromID(u"FFFFFF00"_s));
}

// Each cut copy must either read without trouble or throw EOrvIoError with both user text and
// detail; any other exception fails the test.
void tst_PstStore::truncatedStoreGivesCleanError()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    QFile source(path);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    QTemporaryDir dir;
    // Cut at several places: inside the header, in the middle, just before the end.
    for (const qsizetype size : {qsizetype(100), whole.size() / 4, whole.size() / 2, whole.size() - 4096}) {
        const QString copy = dir.filePath(u"cut%1.pst"_s.arg(size));
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(whole.left(size));
        out.close();
        try {
            Found found = firstMessage(copy);
            if (found.item) {
                (void)found.item->HTMLBody();
                (void)found.item->Attachments();
                (void)found.item->Recipients();
            }
        } catch (const EOrvIoError &e) {
            QVERIFY(!e.userText().isEmpty());
            QVERIFY(!e.detail().isEmpty());
        }
    }
    // After the loop, the 100-byte copy must already fail when opened, and so must a file that
    // does not exist.
    QVERIFY_THROWS_EXCEPTION(EOrvIoError, Pst::NameSpace::open(dir.filePath(u"cut100.pst"_s)));
    QVERIFY_THROWS_EXCEPTION(EOrvIoError, Pst::NameSpace::open(dir.filePath(u"missing.pst"_s)));
}

// Opens the first message of six stores and keeps each NameSpace in stores, so the look-ups after
// the loop can use it. A single missing fixture skips the whole test.
void tst_PstStore::messageIdsNameTheirStore()
{
    // Node numbers repeat from one .pst to the next; the identifiers must not.
    QStringList ids;
    std::vector<std::unique_ptr<Pst::NameSpace>> stores;
    for (const QString &name : {u"200_recipients.pst"_s, u"attachAndInline.pst"_s, u"msgInMsg.pst"_s, u"sample1.pst"_s,
                                u"sample2.pst"_s, u"submessage.pst"_s}) {
        const QString path = fixture(name);
        if (path.isEmpty())
            QSKIP("the .pst fixtures are absent (../shared/fixtures not available)");
        Found found = firstMessage(path);
        QVERIFY2(found.item, qPrintable(name));
        const QString id = found.item->EntryID();
        // 48 characters is the length of a message id that names its store.
        QCOMPARE(id.size(), 48);
        QVERIFY(id.size() <= 60); // what ENTRYID keeps
        QVERIFY2(!ids.contains(id), qPrintable(name + u" repeats "_s + id));
        ids << id;
        // The bare node number that earlier versions stored still finds the message.
        auto byOldId = found.ns->GetItemFromID(id.right(8));
        QVERIFY(byOldId);
        QCOMPARE(byOldId->EntryID(), id);
        stores.push_back(std::move(found.ns));
    }
    // The identifier of another store's message is not a message of this one, even where
    // the node number exists here.
    QCOMPARE(ids.at(0).right(8), ids.at(1).right(8));
    QVERIFY(!stores.at(1)->GetItemFromID(ids.at(0)));
    QVERIFY(stores.at(0)->GetItemFromID(ids.at(0)));
}

// The root's direct subfolders are collected first. The IPM subtree must be one of them, must
// reach "Sample1" below it, and must not reach any of the root's other subfolders.
void tst_PstStore::ipmSubtreeLeavesOutSearchFolders()
{
    REQUIRE_FIXTURE(path, "sample1.pst");
    auto ns = Pst::NameSpace::open(path);
    QStringList rootNames;
    for (const auto &folder : ns->GetRootFolder()->Folders())
        rootNames << folder->Name();
    const auto top = ns->GetIpmSubtree();
    QCOMPARE(top->Name(), u"Top of Outlook data file"_s);
    QVERIFY(rootNames.contains(top->Name()));
    QStringList names;
    std::vector<std::unique_ptr<Pst::MAPIFolder>> pending;
    pending.push_back(ns->GetIpmSubtree());
    while (!pending.empty()) {
        auto folder = std::move(pending.back());
        pending.pop_back();
        for (auto &sub : folder->Folders()) {
            names << sub->Name();
            pending.push_back(std::move(sub));
        }
    }
    QVERIFY2(names.contains(u"Sample1"_s), qPrintable(names.join(u", ")));
    for (const QString &search : rootNames) {
        if (search != top->Name())
            QVERIFY2(!names.contains(search), qPrintable(search));
    }
}

void tst_PstStore::htmlFromRtf_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("html"); // null: no encapsulated HTML
    // The shared head sets code page 1250 and "\fromhtml1" and holds font and colour tables that
    // must not reach the output.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1250\\fromhtml1 \\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                            "{\\colortbl\\red0\\green0\\blue0;}";
    QTest::newRow("tags and text") << head
                                          + "{\\*\\htmltag19 <html>}{\\*\\htmltag50 <body>}Ahoj"
                                            "{\\*\\htmltag58 </body>}{\\*\\htmltag27 </html>}}"
                                   << u"<html><body>Ahoj</body></html>"_s;
    // Only the text between "\htmlrtf0" and the next "\htmlrtf" and the tag groups survive. The
    // hidden "\'a0" and "\par" add nothing.
    QTest::newRow("htmlrtf hides the RTF rendering")
        << head
               + "{\\*\\htmltag64 <p>}\\htmlrtf {\\b \\htmlrtf0 tu\\htmlrtf }\\htmlrtf0 "
                 "{\\*\\htmltag84 &nbsp;}\\htmlrtf {\\f3\\'a0}\\htmlrtf0 \\htmlrtf\\par}\\htmlrtf0{\\*\\htmltag72 </p>}}"
        << u"<p>tu&nbsp;</p>"_s;
    QTest::newRow("line breaks, tabs and braces inside a tag")
        << head + "{\\*\\htmltag241 <style>\\par p\\tab \\{margin:0\\}\\par </style>}}"
        << u"<style>\r\np\t{margin:0}\r\n</style>"_s;
    // The expected output is what the escaped bytes decode to under code page 1250.
    QTest::newRow("code page 1250 bytes")
        << head + "P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd}" << u"Příliš žluťoučký"_s;
    QTest::newRow("unicode with its fallback") << head + "\\uc1 \\u268?esk\\u253?}" << u"Český"_s;
    // Consecutive "\'hh" bytes are decoded together, so two bytes give one character.
    QTest::newRow("code page 932, two bytes a character") << QByteArray(
        "{\\rtf1\\ansi\\ansicpg932\\fromhtml1 {\\*\\htmltag64 <p>}\\'83\\'65\\'83\\'58\\'83\\'67{\\*\\htmltag72 </p>}}")
                                                          << u"<p>テスト</p>"_s;
    QTest::newRow("other starred groups are skipped")
        << head + "{\\*\\mhtmltag84 cid:x}{\\*\\generator Word;}a}" << u"a"_s;
    // The unclosed group's text is kept up to the end of the input.
    QTest::newRow("unbalanced groups end at the end") << head + "{\\*\\htmltag64 <p>x" << u"<p>x"_s;
    QTest::newRow("plain RTF holds no HTML") << QByteArray("{\\rtf1\\ansi Ahoj\\par}") << QString();
}

void tst_PstStore::htmlFromRtf()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, html);
    const std::optional<QString> result = Pst::Internal::htmlFromRtf(rtf);
    // A null expected string means the reader must give nothing at all; a non-null string is
    // compared exactly.
    if (html.isNull()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(*result, html);
}

void tst_PstStore::rtfOnlyBodyGivesItsHtml_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    // Both keep the body only as compressed RTF with HTML inside; their plain bodies are
    // blank lines or a short copy.
    QTest::newRow("attachAndInline") << u"attachAndInline.pst"_s << u"src=\"cid:image001.png"_s;
    QTest::newRow("msgInMsg") << u"msgInMsg.pst"_s << u"</body>"_s;
}

// The HTML must come out whole: it begins with "<html", contains the row's text and the closing
// tag, and has no RTF control text such as "\htmltag" or "\'" left in it.
void tst_PstStore::rtfOnlyBodyGivesItsHtml()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    const QString path = fixture(file);
    if (path.isEmpty())
        QSKIP("the .pst fixtures are absent (../shared/fixtures not available)");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    const QString html = found.item->HTMLBody();
    QVERIFY2(html.startsWith(u"<html"_s), qPrintable(html.left(200)));
    QVERIFY2(html.contains(text), qPrintable(html.right(400)));
    QVERIFY(html.contains(u"</html>"_s));
    QVERIFY(!html.contains(u"\\htmltag"_s));
    QVERIFY(!html.contains(u"\\'"_s));
}

void tst_PstStore::attachedMessageIsSavedAsEml_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("from");
    QTest::newRow("msgInMsg") << u"msgInMsg.pst"_s << u"Microsoft Outlook テスト メッセージ"_s
                              << u"xmailuser@xmailserver.test"_s;
    QTest::newRow("submessage") << u"submessage.pst"_s << u"This is an embedded message"_s << u"Terry Mahaffey"_s;
}

// Exactly one attachment per message must be named ".eml". The saved file is parsed back as MIME:
// its Subject must equal the row's value, its From must contain the row's value, and it must have
// a Date and a plain or HTML body. A null row value skips that comparison.
void tst_PstStore::attachedMessageIsSavedAsEml()
{
    QFETCH(QString, file);
    QFETCH(QString, subject);
    QFETCH(QString, from);
    const QString path = fixture(file);
    if (path.isEmpty())
        QSKIP("the .pst fixtures are absent (../shared/fixtures not available)");
    Found found = firstMessage(path);
    QVERIFY(found.item);
    const Pst::Attachments attachments = found.item->Attachments();
    int messages = 0;
    QTemporaryDir dir;
    for (int i = 1; i <= attachments.Count(); ++i) {
        const Pst::Attachment &a = attachments.Item(i);
        if (!a.FileName().endsWith(u".eml"_s))
            continue;
        ++messages;
        const QString target = dir.filePath(a.FileName());
        a.SaveAsFile(target);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const auto message = Eml::MimeMessage::fromData(saved.readAll(), target);
        const QString savedSubject = message->GetProp("Subject").value_or(QString());
        QVERIFY(!savedSubject.isEmpty());
        if (!subject.isNull())
            QCOMPARE(savedSubject, subject);
        if (!from.isNull())
            QVERIFY2(message->GetProp("From").value_or(QString()).contains(from),
                     qPrintable(message->GetProp("From").value_or(QString())));
        QVERIFY(message->GetProp("Date"));
        QVERIFY(message->GetTextBody(Eml::TXT_HTML) || message->GetTextBody(Eml::TXT_PLAIN));
    }
    QCOMPARE(messages, 1);
}

// The tests need no GUI. The moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_GUILESS_MAIN(tst_PstStore)
#include "tst_PstStore.moc"
