/*
 * Tests for TDataInfoUpdate: parsing an update list, picking out-of-date items, downloading files
 * into the page directory, and handling failures. Each test gets its own TestHttpServer and
 * scripted message service from init. list() serves an INI text with its {base} placeholder filled
 * in and returns its URL. A test points setPageDirectory and setUpdateUrl at these, calls
 * loadList, may change item selection, and then calls download. The checks look at the Result, the
 * server's request log, the files under the page directory, the updated signal and the message
 * requests. Error prompts are answered in order by buttons queued with enqueue.
 */
#include "TestHttpServer.h"

#include "infobrowser/Headless.h"
#include "infobrowser/TDataInfoUpdate.h"
#include "infobrowser/UpdateRules.h"

#include "testsupport/TestDirectory.h"

#include "base/MessageService.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTextStream>
#include <QTest>

using namespace Qt::StringLiterals;
using InfoBrowser::TDataInfoUpdate;
using Orv::Test::TestDirectory;
using Result = TDataInfoUpdate::Result;
using Response = TestHttpServer::Response;
// QFETCH needs MsgButton registered as a metatype so that the data rows can carry
// QList<Orv::MsgButton>.
Q_DECLARE_METATYPE(Orv::MsgButton)

namespace {

// The DOS stamp of 2000-01-01: every file written now is at least that old.
constexpr quint32 OldStamp = (20u << 25) | (1u << 21) | (1u << 16);
// A stamp far in the future (2050), which no local file meets.
constexpr quint32 FutureStamp = (70u << 25) | (1u << 21) | (1u << 16);

} // namespace

class tst_TDataInfoUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void selectsAndDownloadsOutdatedItems();
    void listDownloadFailure_data();
    void listDownloadFailure();
    void fileFailureAnswers_data();
    void fileFailureAnswers();
    void failedDownloadKeepsThePage();
    void storesUnderTheNameBeforeQueryAndFragment();
    void rejectsItemsLeavingThePageDirectory_data();
    void rejectsItemsLeavingThePageDirectory();
    void abortDuringDownloadStopsAtOnce();
    void headlessListPrintsNoControlCharacters();

private:
    Orv::ScriptedMessageService *messages() const { return m_messages; }
    QString list(const QByteArray &ini) const;

    Orv::ScriptedMessageService *m_messages = nullptr;
    std::unique_ptr<TestHttpServer> m_server;
};

// A new server for every test, so bodies, scripted responses and the request log never carry over.
void tst_TDataInfoUpdate::init()
{
    auto service = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::None);
    m_messages = service.get();
    Orv::MessageService::install(std::move(service));
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->start());
}

// {base} becomes the server root URL. For example "{base}/1.htm" turns into url("") followed by
// "/1.htm", so the list points at paths this same server serves. The list itself is served at
// /plus/orvantaplus.ini.
QString tst_TDataInfoUpdate::list(const QByteArray &ini) const
{
    QByteArray text = ini;
    text.replace("{base}", m_server->url(QString()).toLatin1());
    m_server->setBody(u"/plus/orvantaplus.ini"_s, text);
    return m_server->url(u"/plus/orvantaplus.ini"_s);
}

void tst_TDataInfoUpdate::selectsAndDownloadsOutdatedItems()
{
    TestDirectory pages;
    pages.file(u"current/a.htm"_s, "old a").file(u"hidden/h.htm"_s, "old h").file(u"always/w.htm"_s, "old w");
    const QByteArray ini = QByteArray("[current]\nTitle=Aktuální\nDir=current\nFile0={base}/current/a.htm\nTime0=")
                           + QByteArray::number(OldStamp)
                           + "\n[outdated]\nTitle=Nové\nDescription=Popis\nDate=1.2.2004\nDir=new\\sub\n"
                             "File0={base}/new/n.htm\nTime0="
                           + QByteArray::number(OldStamp)
                           + "\nFile1={base}/new/untimed.htm\n"
                             "[hidden]\nHide=1\nDir=hidden\nFile0={base}/hidden/h.htm\nTime0="
                           + QByteArray::number(FutureStamp)
                           + "\n[always]\nAlways=1\nDir=always\nFile0={base}/always/w.htm\nTime0="
                           + QByteArray::number(OldStamp) + "\nFile2={base}/never-read.htm\n";
    // Each served body is "new " plus its path, so reading a page back shows which request wrote
    // it.
    for (const char *path : {"/current/a.htm", "/new/n.htm", "/new/untimed.htm", "/hidden/h.htm", "/always/w.htm"})
        m_server->setBody(QString::fromLatin1(path), QByteArray("new ") + path);

    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(list(ini));
    QVERIFY(update.loadList());
    QCOMPARE(update.items().size(), 4);
    QCOMPARE(update.items().at(0).selected, false); // current: exists and new enough
    QCOMPARE(update.items().at(1).selected, true);  // outdated: missing directory
    QCOMPARE(update.items().at(1).date, u"1.2.2004"_s);
    QCOMPARE(update.items().at(1).files.size(), 2);
    // Section always has File0 and File2 but no File1, so File2 is never read.
    QCOMPARE(update.items().at(3).files.size(), 1); // the file numbers end at the first gap
    QVERIFY(update.items().at(2).hidden && update.items().at(2).always);
    QVERIFY(update.items().at(3).always && !update.items().at(3).hidden);
    // Loading the list leaves no update.ini behind in the temporary directory.
    QVERIFY(!QFile::exists(QDir::tempPath() + u"/update.ini"_s));

    update.items()[3].selected = true; // the dialog checks "always" items
    QSignalSpy updated(&update, &TDataInfoUpdate::updated);
    m_server->clearLog();
    QCOMPARE(update.download(), Result::Succeeded);
    QCOMPARE(updated.count(), 1);
    // Trace of the run. current is unchecked, so nothing is fetched for it. outdated fetches both
    // of its files. hidden is fetched because its FutureStamp is newer than the local h.htm.
    // always is checked, but w.htm is skipped because the local file already meets OldStamp.
    QCOMPARE(m_server->requests(), (QStringList{u"/new/n.htm"_s, u"/new/untimed.htm"_s, u"/hidden/h.htm"_s}));
    // Dir=new\sub is stored as the nested directory new/sub.
    QCOMPARE(pages.read(u"new/sub/n.htm"_s), "new /new/n.htm"_ba);
    QCOMPARE(pages.read(u"hidden/h.htm"_s), "new /hidden/h.htm"_ba);
    QCOMPARE(pages.read(u"current/a.htm"_s), "old a"_ba);
    QCOMPARE(pages.read(u"always/w.htm"_s), "old w"_ba);

    // A file without a time stamp comes again with every run.
    QVERIFY(update.loadList());
    // On the second run new/sub exists, so the item starts unchecked. Once checked, only the file
    // without Time0 is fetched again, together with the hidden file that is still older than its
    // stamp.
    QVERIFY(update.items().at(1).selected == false);
    update.items()[1].selected = true;
    m_server->clearLog();
    QCOMPARE(update.download(), Result::Succeeded);
    QCOMPARE(m_server->requests(), (QStringList{u"/new/untimed.htm"_s, u"/hidden/h.htm"_s}));
    QVERIFY(messages()->requests().isEmpty());
}

// Three ways a list download can fail. The 500 row sends a body that parses as a list, which shows
// that the body of an error status is not used.
void tst_TDataInfoUpdate::listDownloadFailure_data()
{
    QTest::addColumn<Response>("response");
    QTest::newRow("404") << Response{404, "missing", false, {}};
    QTest::newRow("500") << Response{500, "[a]\nFile0=x\n", false, {}};
    QTest::newRow("dropped connection") << Response{200, {}, true, {}};
}

// Every failure form ends the same way: loadList returns false, the item list is empty, and
// exactly one warning is shown.
void tst_TDataInfoUpdate::listDownloadFailure()
{
    QFETCH(Response, response);
    m_server->setResponses(u"/list.ini"_s, {response});
    TDataInfoUpdate update;
    update.setPageDirectory(TestDirectory().path());
    update.setUpdateUrl(m_server->url(u"/list.ini"_s));
    QVERIFY(!update.loadList());
    QVERIFY(update.items().isEmpty());
    QCOMPARE(messages()->requests().size(), 1);
    QCOMPARE(messages()->requests().first().text, u"Chyba při stahování informací o změnách."_s);
    QCOMPARE(messages()->requests().first().icon, Orv::MsgIcon::Warning);
}

void tst_TDataInfoUpdate::fileFailureAnswers_data()
{
    QTest::addColumn<QList<Orv::MsgButton>>("answers");
    QTest::addColumn<QList<Response>>("first");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("requests");
    // secondSaved tells whether b/2.htm exists afterwards, and updated tells whether the updated
    // signal fired once.
    QTest::addColumn<bool>("secondSaved");
    QTest::addColumn<bool>("updated");

    const Response missing{404, "missing", false, {}};
    const Response ok{200, "first", false, {}};
    QTest::newRow("ignore goes on with the next file")
        << QList<Orv::MsgButton>{Orv::MsgButton::Ignore} << QList<Response>{missing} << int(Result::Failed)
        << QStringList{u"/1.htm"_s, u"/2.htm"_s} << true << true;
    QTest::newRow("retry that succeeds still counts as failed")
        << QList<Orv::MsgButton>{Orv::MsgButton::Retry} << QList<Response>{{500, {}, false, {}}, ok}
        << int(Result::Failed) << QStringList{u"/1.htm"_s, u"/1.htm"_s, u"/2.htm"_s} << true << true;
    // Abort stops before /2.htm is requested, and the updated signal does not fire.
    QTest::newRow("abort ends everything, no rebuild")
        << QList<Orv::MsgButton>{Orv::MsgButton::Abort} << QList<Response>{missing} << int(Result::Aborted)
        << QStringList{u"/1.htm"_s} << false << false;
    // Qt's HTTP layer itself sends a GET once more when the connection closes unanswered.
    QTest::newRow("dropped connection, then ignore")
        << QList<Orv::MsgButton>{Orv::MsgButton::Ignore} << QList<Response>{{200, {}, true, {}}} << int(Result::Failed)
        << QStringList{u"/1.htm"_s, u"/1.htm"_s, u"/2.htm"_s} << true << true;
}

// Both directories are missing, so both items start checked. Only /1.htm is scripted to fail, and
// each queued answer meets one prompt, so the number of prompts must equal the number of answers.
void tst_TDataInfoUpdate::fileFailureAnswers()
{
    QFETCH(QList<Orv::MsgButton>, answers);
    QFETCH(QList<Response>, first);
    QFETCH(int, result);
    QFETCH(QStringList, requests);
    QFETCH(bool, secondSaved);
    QFETCH(bool, updated);

    TestDirectory pages;
    m_server->setResponses(u"/1.htm"_s, first);
    m_server->setBody(u"/2.htm"_s, "second");
    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(list("[a]\nDir=a\nFile0={base}/1.htm\n[b]\nDir=b\nFile0={base}/2.htm\n"));
    QVERIFY(update.loadList());
    for (Orv::MsgButton answer : answers)
        messages()->enqueue(answer);
    QSignalSpy updatedSpy(&update, &TDataInfoUpdate::updated);
    m_server->clearLog();

    QCOMPARE(int(update.download()), result);
    QCOMPARE(m_server->requests(), requests);
    QCOMPARE(pages.exists(u"b/2.htm"_s), secondSaved);
    QCOMPARE(updatedSpy.count(), updated ? 1 : 0);
    QCOMPARE(messages()->requests().size(), answers.size());
    const Orv::MessageRequest asked = messages()->requests().first();
    // The prompt text starts with the local target path of the failing file followed by a '-'.
    QVERIFY2(asked.text.startsWith(u"Chyba při stahování souboru "_s + pages.filePath(u"a/1.htm-"_s)),
             qPrintable(asked.text));
    QCOMPARE(asked.buttons, Orv::MsgButtons::AbortRetryIgnore);
    QCOMPARE(asked.defaultButton, Orv::MsgButton::Retry);
    // An error answer is never saved as a page.
    if (first.first().status >= 400)
        QVERIFY(pages.read(u"a/1.htm"_s) != "missing");
}

// The existing page has no Time entry, which the list treats as up to date, so the test checks the
// item by hand to force the download.
void tst_TDataInfoUpdate::failedDownloadKeepsThePage()
{
    TestDirectory pages;
    pages.file(u"a/1.htm"_s, "good old page");
    m_server->setResponses(u"/1.htm"_s, {{404, "Not Found page", false, {}}});
    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(list("[a]\nDir=a\nFile0={base}/1.htm\n"));
    QVERIFY(update.loadList());
    // Present without a Time counts as up to date in the list, but is fetched when checked.
    QVERIFY(!update.items().first().selected);
    update.items()[0].selected = true;
    messages()->enqueue(Orv::MsgButton::Ignore);
    QCOMPARE(update.download(), Result::Failed);
    QCOMPARE(pages.read(u"a/1.htm"_s), "good old page"_ba);
    // After the 404 and Ignore, the folder still holds only 1.htm, so no other file is left beside
    // it.
    QCOMPARE(QDir(pages.filePath(u"a"_s)).entryList(QDir::Files), QStringList{u"1.htm"_s});
}

// The local name is the last segment of the URL path, with the query and the fragment cut off. The
// server is keyed by the path including its query. With no Dir, files land in the page directory
// itself.
void tst_TDataInfoUpdate::storesUnderTheNameBeforeQueryAndFragment()
{
    TestDirectory pages;
    m_server->setBody(u"/get/page.htm?v=2"_s, "query");
    m_server->setBody(u"/other.htm"_s, "fragment");
    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(list("[a]\nFile0={base}/get/page.htm?v=2\nFile1={base}/other.htm#top\n"));
    QVERIFY(update.loadList());
    QCOMPARE(update.download(), Result::Succeeded);
    QCOMPARE(pages.read(u"page.htm"_s), "query"_ba);
    QCOMPARE(pages.read(u"other.htm"_s), "fragment"_ba);
}

// Each row is an item whose directory or file name would point outside the page directory, or
// whose address is not an HTTP URL.
void tst_TDataInfoUpdate::rejectsItemsLeavingThePageDirectory_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("parent directory") << "Dir=..\\..\\evil\nFile0={base}/x.htm\n"_ba;
    QTest::newRow("absolute directory") << "Dir=/tmp/evil\nFile0={base}/x.htm\n"_ba;
    QTest::newRow("drive") << "Dir=C:\\evil\nFile0={base}/x.htm\n"_ba;
    QTest::newRow("file name ..") << "Dir=a\nFile0={base}/..\n"_ba;
    QTest::newRow("no file name") << "Dir=a\nFile0={base}/dir/\n"_ba;
    QTest::newRow("local file address") << "Dir=a\nFile0=file:///etc/passwd\n"_ba;
}

void tst_TDataInfoUpdate::rejectsItemsLeavingThePageDirectory()
{
    QFETCH(QByteArray, item);
    TestDirectory root;
    const QString pageDirectory = root.filePath(u"pages/inner/"_s);
    m_server->setBody(u"/x.htm"_s, "evil");
    m_server->setBody(u"/ok.htm"_s, "fine");
    TDataInfoUpdate update;
    update.setPageDirectory(pageDirectory);
    update.setUpdateUrl(list("[evil]\nTitle=Zlá\n" + item + "[good]\nDir=good\nFile0={base}/ok.htm\n"));
    QVERIFY(update.loadList());
    // The bad item is dropped while the list loads, one message names it by its title, and the
    // good item behind it still downloads.
    QCOMPARE(update.items().size(), 1);
    QCOMPARE(messages()->requests().size(), 1);
    QVERIFY2(messages()->requests().first().text.contains(u"Zlá"_s), qPrintable(messages()->requests().first().text));
    QCOMPARE(update.download(), Result::Succeeded);
    QCOMPARE(root.read(u"pages/inner/good/ok.htm"_s), "fine"_ba);
    QVERIFY(!root.exists(u"evil"_s) && !root.exists(u"pages/evil"_s) && !QFile::exists(u"/tmp/evil"_s));
}

void tst_TDataInfoUpdate::abortDuringDownloadStopsAtOnce()
{
    TestDirectory pages;
    m_server->setBody(u"/1.htm"_s, "one");
    m_server->setBody(u"/2.htm"_s, "two");
    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(list("[a]\nFile0={base}/1.htm\nFile1={base}/2.htm\n"));
    QVERIFY(update.loadList());
    // What closing the dialog does while the first file downloads.
    connect(&update, &TDataInfoUpdate::progress, &update, [&](qint64, qint64, const QString &text) {
        if (text.endsWith(u"1.htm"_s))
            update.abort();
    });
    QSignalSpy updated(&update, &TDataInfoUpdate::updated);
    QCOMPARE(update.download(), Result::Aborted);
    QVERIFY(!update.isBusy());
    // Not even the first file is stored, the updated signal does not fire, and no prompt is shown.
    QVERIFY(!pages.exists(u"1.htm"_s) && !pages.exists(u"2.htm"_s));
    QCOMPARE(updated.count(), 0);
    QVERIFY(messages()->requests().isEmpty());
}

// The update list comes from a server: its titles and dates are printed by
// --update without anything that could drive the terminal or split the line.
void tst_TDataInfoUpdate::headlessListPrintsNoControlCharacters()
{
    TestDirectory pages;
    const QByteArray ini = "[zly]\nTitle=Nov\xfd \x1b]0;podvod\x07stav\tx\r\x81"
                           "2J\nDate=1.\x1b[2J2.2004\n"
                           "Dir=a/b\nFile0={base}/z.htm\n";
    TestDirectory config;
    // runUpdate reads the page directory and the update URL from this INI file, just as the
    // program does.
    config.file(u"OrvantaPlus.ini"_s,
                u"[OrvantaPlus]\nDirectory=%1\nUrlUpdate=%2\n"_s.arg(pages.path(), list(ini)).toUtf8());

    QString printed;
    QString progress;
    QTextStream out(&printed);
    QTextStream progressOut(&progress);
    QCOMPARE(InfoBrowser::runUpdate(config.filePath(u"OrvantaPlus.ini"_s), false, out, progressOut), 0);
    // Expected line: the mark of the checked item, then the title, date and directory separated by
    // tabs. Tab and carriage return inside the title come out as spaces, and the other
    // non-printing bytes come out as U+FFFD.
    QCOMPARE(printed, u"[x] Nový \uFFFD]0;podvod\uFFFDstav x \uFFFD2J\t1.\uFFFD[2J2.2004\ta/b\n"_s);
    // Every character sent to either stream must be a tab, a newline, printable ASCII, or U+00A0
    // and above, so C0 controls, DEL and C1 controls all fail the check.
    for (const QChar c : printed + progress)
        QVERIFY2(c == u'\t' || c == u'\n' || c.unicode() >= 0xA0 || (c.unicode() >= 0x20 && c.unicode() < 0x7F),
                 qPrintable(printed + progress));
}

QTEST_GUILESS_MAIN(tst_TDataInfoUpdate)
#include "tst_TDataInfoUpdate.moc"
