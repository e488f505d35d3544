/*
 * GUI tests for the info browser forms: the main window with its page tree and browser, the
 * settings it writes when it closes, the dialog that hides or shows folders, and the update dialog
 * that lists downloadable items. Before each test, init installs a scripted message service so
 * that no modal box waits for a user. settingsFor writes a small INI file whose Directory points
 * at a temporary page tree. Each test then builds a form on that file or on a TDataInfo, drives
 * its widgets with QTest or direct calls, and checks the widgets and the files left on disk.
 */
#include "TestHttpServer.h"

#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/DataInfoWindow.h"
#include "infobrowser/InfoBrowserView.h"
#include "infobrowser/TDataInfo.h"
#include "infobrowser/TDataInfoUpdate.h"
#include "infobrowser/TFM_DataInfoItems.h"
#include "infobrowser/TFM_DataInfoUpdate.h"
#include "infobrowser/TFM_OrvantaPlus.h"

#include "testsupport/TestDirectory.h"

#include "base/IniFile.h"
#include "base/MessageService.h"
#include "base/Paths.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using Orv::Test::TestDirectory;
using namespace InfoBrowser;

class tst_InfoBrowserForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mainWindowShowsTreeAndPages();
    void closingWritesTheSettings();
    void itemsDialogHidesAndShowsFolders();
    void updateDialogListsItems();

private:
    QString settingsFor(const TestDirectory &pages);
    Orv::ScriptedMessageService *m_messages = nullptr;
};

// QtTest runs this before every test function, so each test starts with a fresh service that
// answers None and has an empty request log. install takes ownership, and m_messages keeps only a
// raw pointer for reading the log.
void tst_InfoBrowserForms::init()
{
    auto service = std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::None);
    m_messages = service.get();
    Orv::MessageService::install(std::move(service));
}

// Removes the file first so that keys written by an earlier test cannot leak into this one. Only
// OrvantaPlus/Directory is written, and the returned path is what the window constructors and the
// loaders read.
QString tst_InfoBrowserForms::settingsFor(const TestDirectory &pages)
{
    const QString file = Orv::programFile(u"OrvantaPlus-test.ini"_s);
    QFile::remove(file);
    Orv::IniFile ini(file);
    ini.writeString(u"OrvantaPlus"_s, u"Directory"_s, pages.path());
    ini.save();
    return file;
}

void tst_InfoBrowserForms::mainWindowShowsTreeAndPages()
{
    TestDirectory pages;
    pages.file(u"a/p.htm"_s, "<html><head><title>Stránka</title></head><body>\xE8\x61j</body></html>");
    TFM_OrvantaPlus window(settingsFor(pages));
    window.show();
    QTreeWidget *tree = window.dataInfo()->treeWidget();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    auto *browser = qobject_cast<QTextBrowser *>(window.dataInfo()->view()->widget());
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(u"ORVANTA Plus"_s)); // the first page

    // Enter opens the page; its cp1250 text is decoded.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(browser->toPlainText().trimmed(), u"čaj"_s);
    // A non-null grab shows that the window painted after the page was opened.
    QVERIFY(!window.grab().isNull());

    // Online mode hides the local tree and disables tree refreshing. Switching back shows the tree
    // again with its single folder.
    window.dataInfo()->setOnline(true);
    QVERIFY(tree->isHidden());
    QVERIFY(!window.MI_RefreshTree->isEnabled());
    window.dataInfo()->setOnline(false);
    QVERIFY(!tree->isHidden());
    QCOMPARE(tree->topLevelItemCount(), 1);
}

void tst_InfoBrowserForms::closingWritesTheSettings()
{
    TestDirectory pages;
    const QString file = settingsFor(pages);
    {
        TFM_OrvantaPlus window(file);
        window.show();
        // The double-click setting and the size are changed only so the test can find them in the
        // file after the window is destroyed at the end of this block.
        window.dataInfo()->setDblClickOpen(true);
        window.resize(700, 500);
        // Escape closes the window. The later checks show that the settings and the window
        // geometry are written by then.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
    const DataInfoSettings settings = DataInfoSettings::load(file);
    QVERIFY(settings.dblClickOpen);
    // The window size is kept apart from DataInfoSettings and read by its own loader from the same
    // file.
    QCOMPARE(DataInfoWindow::load(file).width, 700);
    QCOMPARE(settings.directory, pages.path());
    QVERIFY(settings.treeWidth > 0);
}

void tst_InfoBrowserForms::itemsDialogHidesAndShowsFolders()
{
    TestDirectory pages;
    pages.file(u"a/p.htm"_s, "x").file(u"b/p.htm"_s, "x").dir(u"empty"_s);
    TDataInfo info;
    DataInfoSettings settings;
    settings.directory = pages.path();
    info.applySettings(settings);
    QCOMPARE(info.treeWidget()->topLevelItemCount(), 2);

    // Each call opens a new dialog filled from the current folder list, changes the check state of
    // one row, accepts, and rebuilds the tree so the next check sees the result. The row count is
    // returned for the caller to check.
    auto runDialog = [&](int row, Qt::CheckState state) {
        TFM_DataInfoItems dialog;
        dialog.setForm(info.tree().folders());
        dialog.LB_Items->item(row)->setCheckState(state);
        dialog.accept();
        info.buildTree();
        return dialog.LB_Items->count();
    };
    QCOMPARE(runDialog(0, Qt::Unchecked), 3); // the empty folder is listed too
    QCOMPARE(info.treeWidget()->topLevelItemCount(), 1);
    // Row 0 is folder a: unchecking it writes Hide=1 into that folder's own orvantaplus.ini.
    QVERIFY(pages.read(u"a/orvantaplus.ini"_s).contains("Hide=1"));
    QVERIFY(!pages.exists(u"b/orvantaplus.ini"_s)); // unchanged folders are not written

    runDialog(0, Qt::Checked);
    QCOMPARE(info.treeWidget()->topLevelItemCount(), 2);
    // Checking the folder again removes the Hide key but leaves the file in place, since it can
    // still be read.
    QVERIFY(!pages.read(u"a/orvantaplus.ini"_s).contains("Hide"));
}

void tst_InfoBrowserForms::updateDialogListsItems()
{
    TestHttpServer server;
    QVERIFY(server.start());
    server.setBody(u"/list.ini"_s,
                   "[a]\nTitle=První\nDescription=Popis\nDate=1.1.2020\nFile0=http://127.0.0.1:9/a.htm\n"
                   "[b]\nTitle=Vždy\nAlways=1\nFile0=http://127.0.0.1:9/b.htm\n"
                   "[c]\nHide=1\nFile0=http://127.0.0.1:9/c.htm\n");
    TestDirectory pages;
    TDataInfoUpdate update;
    update.setPageDirectory(pages.path());
    update.setUpdateUrl(server.url(u"/list.ini"_s));
    // The dialog reads the list through the TDataInfoUpdate it is given, while the event loop
    // runs.
    TFM_DataInfoUpdate dialog(&update);
    dialog.show();
    QPushButton *ok = dialog.BT_OK;
    // OK stays disabled until the list has loaded. QTRY_VERIFY spins the event loop until it turns
    // on or the default timeout runs out.
    QVERIFY(!ok->isEnabled());
    QTRY_VERIFY(ok->isEnabled());
    // Section c carries Hide=1 and is not listed, so only a and b remain.
    QCOMPARE(dialog.LX_Infos->count(), 2);
    QCOMPARE(dialog.LX_Infos->item(0)->checkState(), Qt::Checked);
    QVERIFY(dialog.LX_Infos->item(0)->flags() & Qt::ItemIsEnabled);
    QCOMPARE(dialog.LX_Infos->item(1)->checkState(), Qt::Checked);
    // The Always=1 item is checked and not enabled, so the user cannot uncheck it.
    QVERIFY(!(dialog.LX_Infos->item(1)->flags() & Qt::ItemIsEnabled));
    const QImage image = dialog.grab().toImage();
    QVERIFY(!image.isNull());
    // ORV_SAVE_SCREENSHOTS names a directory, and the dialog image is saved there only when it is
    // set.
    if (qEnvironmentVariableIsSet("ORV_SAVE_SCREENSHOTS"))
        image.save(qEnvironmentVariable("ORV_SAVE_SCREENSHOTS") + u"/update.png"_s);

    // With nothing checked the dialog says so and stays open.
    dialog.LX_Infos->item(0)->setCheckState(Qt::Unchecked);
    dialog.LX_Infos->item(1)->setCheckState(Qt::Unchecked);
    ok->click();
    QCOMPARE(m_messages->requests().size(), 1);
    QCOMPARE(m_messages->requests().first().text, u"Není označena žádná položka pro aktualizaci."_s);
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(tst_InfoBrowserForms)
#include "tst_InfoBrowserForms.moc"
