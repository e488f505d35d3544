/*
 * Tests the page tree, page decoding, the settings file and the update helpers against small page
 * directories built on disk by TestDirectory. Each data-driven test pairs a _data method that adds
 * rows with a test method that fetches them. The tree tests compare DataInfoTree::outline(), one
 * line per node: two spaces per level, the caption, a tab and the path below the page directory.
 * The settings tests write into files named by Orv::programFile.
 */
#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/DataInfoTree.h"
#include "infobrowser/DataInfoWindow.h"
#include "infobrowser/HtmlPage.h"
#include "infobrowser/UpdateRules.h"

#include "testsupport/TestDirectory.h"

#include "base/Errors.h"
#include "base/Paths.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Orv::Test::TestDirectory;

using Files = QMap<QString, QByteArray>;

class tst_DataInfoTree : public QObject
{
    Q_OBJECT

private slots:
    void buildsTree_data();
    void buildsTree();
    void itemsDialogListsEveryFolder();
    void hidingAFolderRoundTrips();
    void hidingInAReadOnlyFolderFails();
    void decodesPages_data();
    void decodesPages();
    void settingsRoundTrip();
    void settingsDefaults();
    void fileNameFromUrl_data();
    void fileNameFromUrl();
    void itemDirectory_data();
    void itemDirectory();
    void timeStamps_data();
    void timeStamps();
};

void tst_DataInfoTree::buildsTree_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("outline");

    // Most rows use this one page, so the order of their outline lines shows only the sorting.
    const QByteArray page = "<html><head><title>T</title></head></html>";
    // Expected order: gama (Order -5), then Alfa and delta by name ignoring case, then beta (Order
    // 2); a lower Order sorts earlier.
    QTest::newRow("folders by name ignoring case, then stably by Order")
        << Files{{u"beta/p.htm"_s, page},
                 {u"Alfa/p.htm"_s, page},
                 {u"gama/p.htm"_s, page},
                 {u"delta/p.htm"_s, page},
                 {u"gama/orvantaplus.ini"_s, "[OrvantaPlus]\nOrder=-5\n"},
                 {u"beta/orvantaplus.ini"_s, "[OrvantaPlus]\nOrder=2\n"}}
        << QStringList{u"gama\tgama/"_s,   u"  T\tgama/p.htm"_s,  u"Alfa\tAlfa/"_s, u"  T\tAlfa/p.htm"_s,
                       u"delta\tdelta/"_s, u"  T\tdelta/p.htm"_s, u"beta\tbeta/"_s, u"  T\tbeta/p.htm"_s};
    // DirName replaces the caption while the path keeps a/; sub sorts before the page z.htm at
    // equal order, but sub2 with Order 1 follows it.
    QTest::newRow("DirName is the caption, folders before pages of equal order")
        << Files{{u"a/orvantaplus.ini"_s, "[OrvantaPlus]\nDirName=Návody\n"},
                 {u"a/z.htm"_s, page},
                 {u"a/sub/x.htm"_s, page},
                 {u"a/sub2/orvantaplus.ini"_s, "[OrvantaPlus]\nOrder=1\n"},
                 {u"a/sub2/y.htm"_s, page}}
        << QStringList{u"Návody\ta/"_s,   u"  sub\ta/sub/"_s,   u"    T\ta/sub/x.htm"_s,
                       u"  T\ta/z.htm"_s, u"  sub2\ta/sub2/"_s, u"    T\ta/sub2/y.htm"_s};
    // Hide=1 drops folder b, and the HideFile key hides q.htm although its case differs from the
    // file name, as does that of the ini file.
    QTest::newRow("hidden folder, hidden page, upper-case ini name")
        << Files{{u"a/p.htm"_s, page},
                 {u"a/q.htm"_s, page},
                 {u"a/ORVANTAPLUS.INI"_s, "[HideFile]\nQ.HTM=1\n"},
                 {u"b/p.htm"_s, page},
                 {u"b/orvantaplus.ini"_s, "[OrvantaPlus]\nHide=1\n"}}
        << QStringList{u"a\ta/"_s, u"  T\ta/p.htm"_s};
    // A page directly in the page directory and a folder with no page below it do not appear;
    // p.HTML counts as a page despite its upper-case extension, pic.gif does not.
    QTest::newRow("empty folders and root pages are not shown, other files ignored")
        << Files{{u"root.htm"_s, page},
                 {u"empty/sub/readme.txt"_s, "x"},
                 {u"a/p.HTML"_s, page},
                 {u"a/pic.gif"_s, "GIF"}}
        << QStringList{u"a\ta/"_s, u"  T\ta/p.HTML"_s};
    // Control characters in a folder name or a title come out as U+FFFD and the tab in the folder
    // name as a space, so the outline cannot drive a terminal or break its tab-separated columns.
    QTest::newRow("escape sequences in titles and folder names are printed harmless")
        << Files{{u"a\u001B[2J\tb/1.htm"_s, "<title>\x1b]0;podvod\x07Nov\xc3\xbd \xc2\x9b"
                                            "2J</title>"}}
        << QStringList{u"a\uFFFD[2J b\ta\uFFFD[2J b/"_s, u"  \uFFFD]0;podvod\uFFFDNový \uFFFD2J\ta\uFFFD[2J b/1.htm"_s};
    // The title tag is found in any case, cut at its first line break and has its entities
    // decoded; a page with no title or an empty one shows its file name.
    QTest::newRow("titles: upper case, two lines, none, empty, entities")
        << Files{{u"a/1.htm"_s, "<HTML><HEAD><TITLE>Velká</TITLE></HEAD>"},
                 {u"a/2.htm"_s, "<html>\r\n<title>První řádek\r\ndruhý</title>\r\n"},
                 {u"a/3.htm"_s, "<p>bez titulku</p>"},
                 {u"a/4.htm"_s, "<title></title>"},
                 {u"a/5.htm"_s, "<head><title>A &amp; B</title>"}}
        << QStringList{u"a\ta/"_s,
                       u"  Velká\ta/1.htm"_s,
                       u"  První řádek\ta/2.htm"_s,
                       u"  3.htm\ta/3.htm"_s,
                       u"  4.htm\ta/4.htm"_s,
                       u"  A & B\ta/5.htm"_s};
}

// Writes the row's files on disk, builds the tree from them and compares the whole outline.
void tst_DataInfoTree::buildsTree()
{
    QFETCH(Files, files);
    QFETCH(QStringList, outline);
    TestDirectory pages;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        pages.file(it.key(), it.value());
    InfoBrowser::DataInfoTree tree;
    tree.build(pages.path());
    QCOMPARE(tree.outline(), outline);
}

// folders() lists every folder, the hidden and empty ones too, while topLevel() holds only the one
// folder shown in the tree.
void tst_DataInfoTree::itemsDialogListsEveryFolder()
{
    TestDirectory pages;
    pages.file(u"shown/p.htm"_s, "<title>P</title>")
        .dir(u"empty"_s)
        .file(u"hidden/p.htm"_s, "x")
        .file(u"hidden/orvantaplus.ini"_s, "[OrvantaPlus]\nHide=1\nDirName=Skrytá\n");
    InfoBrowser::DataInfoTree tree;
    tree.build(pages.path());
    QStringList captions;
    for (const InfoBrowser::TDataInfoNode *folder : tree.folders())
        captions << folder->caption + (folder->hidden ? u" (hidden)"_s : QString());
    captions.sort();
    QCOMPARE(captions, (QStringList{u"Skrytá (hidden)"_s, u"empty"_s, u"shown"_s}));
    QCOMPARE(tree.topLevel().size(), 1);
}

// writeFolderHidden creates an ini where none exists (folder b) and, when unhiding, removes the
// Hide key but keeps other keys such as DirName.
void tst_DataInfoTree::hidingAFolderRoundTrips()
{
    TestDirectory pages;
    pages.file(u"a/p.htm"_s, "x").file(u"a/orvantaplus.ini"_s, "[OrvantaPlus]\nDirName=Alfa\n").file(u"b/p.htm"_s, "x");
    InfoBrowser::DataInfoTree tree;

    InfoBrowser::writeFolderHidden(pages.filePath(u"a/"_s), true);
    InfoBrowser::writeFolderHidden(pages.filePath(u"b/"_s), true);
    tree.build(pages.path());
    QVERIFY(tree.topLevel().isEmpty());
    QVERIFY(pages.read(u"b/orvantaplus.ini"_s).contains("Hide=1"));

    InfoBrowser::writeFolderHidden(pages.filePath(u"a/"_s), false);
    tree.build(pages.path());
    QCOMPARE(tree.outline(), (QStringList{u"Alfa\ta/"_s, u"  p.htm\ta/p.htm"_s}));
    const QByteArray ini = pages.read(u"a/orvantaplus.ini"_s);
    QVERIFY2(!ini.contains("Hide") && ini.contains("DirName=Alfa"), ini.constData());
}

// writeFolderHidden must throw EOrvError when it cannot write into the folder.
void tst_DataInfoTree::hidingInAReadOnlyFolderFails()
{
    // A root process can write despite the permissions, so no failure would occur.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    TestDirectory pages;
    pages.file(u"a/p.htm"_s, "x");
    QFile::setPermissions(pages.filePath(u"a"_s), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(EOrvError, InfoBrowser::writeFolderHidden(pages.filePath(u"a/"_s), true));
    // Write permission is restored, which deleting the folder's contents requires.
    QFile::setPermissions(pages.filePath(u"a"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A page without a declaration is read as UTF-8 or, per the row name, cp1250; a charset declared
// in either meta form is followed.
void tst_DataInfoTree::decodesPages_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("title");
    QTest::newRow("utf-8 without declaration") << "<title>Žluťoučký kůň</title>"_ba << u"Žluťoučký kůň"_s;
    QTest::newRow("cp1250 without declaration")
        << "<title>\x8E\x6Cu\x9Dou\xE8k\xFD k\xF9\xF2</title>"_ba << u"Žluťoučký kůň"_s;
    QTest::newRow("declared windows-1250")
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><title>\xE8</title>"_ba
        << u"č"_s;
    QTest::newRow("declared utf-8") << "<meta charset=\"utf-8\"><title>č</title>"_ba << u"č"_s;
}

void tst_DataInfoTree::decodesPages()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, title);
    QCOMPARE(InfoBrowser::titleFromText(InfoBrowser::decodeHtml(data)), title);
}

// Every field set here goes through DataInfoSettings::save and DataInfoWindow::save into the same
// file and must load back equal.
void tst_DataInfoTree::settingsRoundTrip()
{
    const QString file = Orv::programFile(u"roundtrip.ini"_s);
    InfoBrowser::DataInfoSettings settings;
    settings.treeWidth = 222;
    settings.online = true;
    settings.directory = u"/srv/plus/"_s;
    settings.urlOnline = u"http://127.0.0.1/online.htm"_s;
    settings.urlUpdate = u"http://127.0.0.1/list.ini"_s;
    settings.dblClickOpen = true;
    settings.treeColor = clSkyBlue;
    settings.save(file);
    InfoBrowser::DataInfoWindow window;
    window.left = 10;
    window.top = 20;
    window.width = 700;
    window.height = 500;
    window.save(file);
    QCOMPARE(InfoBrowser::DataInfoSettings::load(file), settings);
    QCOMPARE(InfoBrowser::DataInfoWindow::load(file), window);

    // A maximised window keeps the placement it had before.
    InfoBrowser::DataInfoWindow maximized = window;
    maximized.maximize = true;
    maximized.left = 0;
    // left is set to 0 while maximised, yet 10 loads back: saving a maximised window leaves the
    // stored placement unchanged.
    maximized.save(file);
    const InfoBrowser::DataInfoWindow loaded = InfoBrowser::DataInfoWindow::load(file);
    QVERIFY(loaded.maximize);
    QCOMPARE(loaded.left, 10);
}

// Empty and unreadable values fall back to defaults: the page directory becomes Plus/ below the
// program directory, the URLs their defaults, Online=-1 and DblClickOpen=abc false, the tree width
// 150 and the color clWindow. A file without window keys loads as a default DataInfoWindow.
void tst_DataInfoTree::settingsDefaults()
{
    const QString file = Orv::programFile(u"defaults.ini"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("[OrvantaPlus]\nDirectory=\nUrlOnline=\nOnline=-1\nDblClickOpen=abc\n");
    out.close();
    const InfoBrowser::DataInfoSettings settings = InfoBrowser::DataInfoSettings::load(file);
    QCOMPARE(settings.directory, Orv::programDirectory() + u"/Plus/"_s);
    QCOMPARE(settings.urlOnline, InfoBrowser::DataInfoSettings::defaultUrlOnline());
    QCOMPARE(settings.urlUpdate, InfoBrowser::DataInfoSettings::defaultUrlUpdate());
    QVERIFY(!settings.online);
    QVERIFY(!settings.dblClickOpen);
    QCOMPARE(settings.treeWidth, 150);
    QCOMPARE(settings.treeColor, clWindow);
    QCOMPARE(InfoBrowser::DataInfoWindow::load(file), InfoBrowser::DataInfoWindow());
}

// The name is what follows the last slash or backslash anywhere in the URL, cut at '?' or '#':
// get.php?file=x.htm gives get.php, but b.htm?p=a/c.htm gives c.htm, and a URL ending in a slash
// gives an empty name.
void tst_DataInfoTree::fileNameFromUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"http://h/plus/a/page.htm"_s << u"page.htm"_s;
    QTest::newRow("query") << u"http://h/get.php?file=x.htm"_s << u"get.php"_s;
    QTest::newRow("fragment") << u"http://h/a/b.htm#top"_s << u"b.htm"_s;
    QTest::newRow("query then fragment") << u"http://h/b.htm?x=1#y"_s << u"b.htm"_s;
    QTest::newRow("backslash") << u"http://h/a\\c.htm"_s << u"c.htm"_s;
    QTest::newRow("slash in the query wins") << u"http://h/b.htm?p=a/c.htm"_s << u"c.htm"_s;
    QTest::newRow("directory only") << u"http://h/plus/"_s << QString();
}

void tst_DataInfoTree::fileNameFromUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(InfoBrowser::fileNameFromUrl(url), name);
}

// relativeItemDirectory turns backslashes into slashes and drops '.' parts and doubled or trailing
// separators. It returns nullopt for a path that climbs above its start, is absolute, names a
// drive or holds a control character; an empty one stays empty.
void tst_DataInfoTree::itemDirectory_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("relative"); // "!" = rejected
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("nested") << u"Novinky/2004"_s << u"Novinky/2004"_s;
    QTest::newRow("windows separators") << u"Novinky\\2004\\"_s << u"Novinky/2004"_s;
    QTest::newRow("dot parts") << u"./a//b"_s << u"a/b"_s;
    QTest::newRow("parent") << u"../outside"_s << u"!"_s;
    QTest::newRow("parent inside") << u"a/../../x"_s << u"!"_s;
    QTest::newRow("windows parent") << u"a\\..\\..\\x"_s << u"!"_s;
    QTest::newRow("absolute") << u"/etc"_s << u"!"_s;
    QTest::newRow("windows absolute") << u"\\Windows"_s << u"!"_s;
    QTest::newRow("drive") << u"C:\\Temp"_s << u"!"_s;
    QTest::newRow("control character") << u"a\nb"_s << u"!"_s;
}

void tst_DataInfoTree::itemDirectory()
{
    QFETCH(QString, dir);
    QFETCH(QString, relative);
    const std::optional<QString> result = InfoBrowser::relativeItemDirectory(dir);
    QCOMPARE(result.value_or(u"!"_s), relative);
}

// parseTimeStamp reads a 32-bit stamp as decimal or, after '$', hexadecimal; missing text, -1 and
// garbage give nullopt. A negative number is taken as the same 32 bits unsigned: -2145320960 +
// 4294967296 = 2149646336.
void tst_DataInfoTree::timeStamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("stamp"); // -1 = unknown
    QTest::newRow("missing") << QString() << -1LL;
    QTest::newRow("unknown") << u"-1"_s << -1LL;
    QTest::newRow("garbage") << u"abc"_s << -1LL;
    QTest::newRow("2004") << u"817889280"_s << 817889280LL;
    QTest::newRow("2044 unsigned") << u"2149646336"_s << 2149646336LL;
    QTest::newRow("2044 written signed") << u"-2145320960"_s << 2149646336LL;
    QTest::newRow("hex") << u"$30C00000"_s << 0x30C00000LL;
}

void tst_DataInfoTree::timeStamps()
{
    QFETCH(QString, text);
    QFETCH(qlonglong, stamp);
    const std::optional<std::uint32_t> parsed = InfoBrowser::parseTimeStamp(text);
    QCOMPARE(parsed ? qlonglong(*parsed) : -1LL, stamp);
    // Only the stamp above 2^31 is checked for ordering: compared as std::uint32_t, dosDateTime
    // for 2043, 2044 and 2045 must stay in year order around it.
    if (stamp == 2149646336LL) {
        // A file from 2045 is newer than a 2044 stamp, one from 2043 older.
        const auto at = [](int year) { return InfoBrowser::dosDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0))); };
        QVERIFY(at(2045) >= *parsed);
        QVERIFY(at(2043) < *parsed);
        QCOMPARE(at(2044), *parsed);
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_DataInfoTree)
#include "tst_DataInfoTree.moc"
