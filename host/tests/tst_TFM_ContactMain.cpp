/*
 * Drives the host's main contact window in-process on a demo profile created with site 7.
 * initTestCase installs a scripted message service and loads the plug-ins once. Before each test,
 * init points XDG_CONFIG_HOME into a new temporary directory, creates and opens the profile there
 * and shows a new window. cleanup tears this down in reverse: window, profile, then directory.
 * Tests check the window through its list, the ContactInfo.ini that it writes into the config
 * directory, the profile manager's current record, and how many dialogs the message service was
 * asked for. The cases cover window messages sent from another thread, row clicks, deferred
 * profile switches from the profile bar, plug-in menu actions and launching the mail import
 * program.
 */
#include "TFM_ContactMain.h"

#include "components/profilebar/ProfilBar.h"

#include "hostapi/ContactInfo.h"
#include "hostapi/HostTexts.h"
#include "hostapi/HostWindows.h"
#include "hostapi/PluginLoader.h"
#include "hostapi/TApplicationInfo.h"
#include "hostapi/TDataProfil.h"
#include "hostapi/TModuleClassRegistry.h"
#include "hostapi/TProfil.h"
#include "hostapi/TProfileManager.h"

#include "platform/ipc/WindowMessages.h"

#include "contactdb/Connection.h"
#include "contactdb/Table.h"

#include "base/MessageService.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <future>

using namespace Qt::StringLiterals;
using Host::TFM_ContactMain;

// The host shell window on a demo profile (site 7): what the e-mail import program and
// the plug-ins see of it.
class tst_TFM_ContactMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answersTheMailImport_data();
    void answersTheMailImport();
    void choosingARowRewritesContactInfo_data();
    void choosingARowRewritesContactInfo();
    void profileSwitchFromTheProfileBarIsQueued();
    void runsAPluginFromTheMenu_data();
    void runsAPluginFromTheMenu();
    void startsTheMailImport_data();
    void startsTheMailImport();

private:
    QString profilePath(const QString &name) const { return m_dir->filePath(name); }
    // The key pair of the firm (FIRMA) or person (SNAME) of that name.
    Host::TContactObject subject(int kind, const QString &name) const;
    // Finds the first top-level row whose column 0 equals text exactly, or nullptr when none does.
    QTreeWidgetItem *row(const QString &text) const;
    Host::ContactInfo contactInfo() const
    {
        // Read back from the temporary config directory that init set through XDG_CONFIG_HOME.
        return Host::ContactInfo::read(m_dir->filePath(u"config/orvanta/ContactInfo.ini"_s));
    }
    // A count taken before an action and compared after it shows whether that action asked for a
    // dialog.
    qsizetype messagesAsked() const { return m_messages.requests().size(); }

    // Declared before m_plugins, which is built with a reference to it, so the registry is
    // destroyed after the loader.
    Host::TModuleClassRegistry m_registry;
    std::unique_ptr<Host::PluginLoader> m_plugins;
    Orv::ScriptedMessageService m_messages;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared last, so the window is destroyed first if cleanup did not run.
    std::unique_ptr<TFM_ContactMain> m_window;
};

void tst_TFM_ContactMain::initTestCase()
{
    // Only the test's copy records; the installed one answers the default button.
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(m_messages));
    // The plug-ins are loaded once for the whole test case, not per test function.
    m_plugins = std::make_unique<Host::PluginLoader>(m_registry);
#ifdef CONTRACT_PLUGIN_DIR
    m_plugins->loadFrom(QStringLiteral(CONTRACT_PLUGIN_DIR));
#endif
}

void tst_TFM_ContactMain::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Set before the profile is created, so its configuration and ContactInfo.ini go into this
    // test's directory.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(u"config"_s).toUtf8());
    Host::TProfileManager::createProfile(profilePath(u"alfa"_s), u"Alfa"_s, 7, true);
    Host::PM().openProfile(profilePath(u"alfa"_s));
    // Built only after the profile is open.
    m_window = std::make_unique<TFM_ContactMain>(m_registry, *m_plugins);
    m_window->show();
}

void tst_TFM_ContactMain::cleanup()
{
    // The window goes before the profile closes, and the profile closes before its directory is
    // deleted.
    m_window.reset();
    Host::PM().closeProfile();
    // Keeps the plug-in log path of runsAPluginFromTheMenu from reaching the next test.
    qunsetenv("ORV_CONTRACT_LOG");
    m_dir.reset();
}

Host::TContactObject tst_TFM_ContactMain::subject(int kind, const QString &name) const
{
    Db::Connection &db = Host::PM().profil().Data().connection();
    // Firms are keyed by CF and found by FIRMA; persons are keyed by CO and found by SNAME.
    const QString sql = kind == Host::skFirm ? u"SELECT \"CF\" FROM \"FIRM\" WHERE \"FIRMA\" = ?"_s
                                             : u"SELECT \"CO\" FROM \"PERSON\" WHERE \"SNAME\" = ?"_s;
    const QVariant c = db.scalar(sql, {name});
    // The site is always 7. A name with no row gets 99'999, a key that the tests rely on matching
    // nothing.
    return {kind, {7, c.isValid() ? c.toInt() : 99'999}};
}

QTreeWidgetItem *tst_TFM_ContactMain::row(const QString &text) const
{
    const QList<QTreeWidgetItem *> items = m_window->LX_Subjects->findItems(text, Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.first();
}

void tst_TFM_ContactMain::answersTheMailImport_data()
{
    QTest::addColumn<quint32>("msg");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target"); // FIRMA or SNAME; "Delta"/"Zeman" are stored first
    QTest::addColumn<QString>("expectedCurrent");
    QTest::addColumn<int>("expectedRows");
    // Copied into quint32 locals so that the rows stream values of the column's own type.
    const quint32 openFirm = Host::MsgOpenFirm, openPerson = Host::MsgOpenPerson, refresh = Host::MsgRefresh;
    // The list starts with six rows. The two rows that store a record first expect seven.
    QTest::newRow("open a firm") << openFirm << 1 << u"Gama Účetnictví"_s << u"Gama Účetnictví v.o.s."_s << 6;
    QTest::newRow("open a person") << openPerson << 2 << u"Svoboda"_s << u"Mgr. Petr Svoboda Ph.D."_s << 6;
    QTest::newRow("open a firm stored since the list was read") << openFirm << 1 << u"Delta"_s << u"Delta k.s."_s << 7;
    QTest::newRow("open a missing person: the current row stays")
        << openPerson << 2 << u"Nikdo"_s << u"Beta Software a.s."_s << 6;
    QTest::newRow("refresh shows a new person and keeps the current row")
        << refresh << 2 << u"Zeman"_s << u"Beta Software a.s."_s << 7;
}

void tst_TFM_ContactMain::answersTheMailImport()
{
    QFETCH(quint32, msg);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QString, expectedCurrent);
    QFETCH(int, expectedRows);
    // The window must be listening before any message is sent.
    QVERIFY2(m_window->listenAsHost(), qPrintable(m_window->listenError()));
    // A known current row, so the cases where nothing should move can check that it stayed.
    m_window->LX_Subjects->setCurrentItem(row(u"Beta Software a.s."_s));

    if (target == u"Delta"_s || target == u"Zeman"_s) {
        // Stored by the e-mail import program through a connection of its own.
        Db::Connection other;
        other.openProfile(profilePath(u"alfa"_s));
        Db::Table table(other, kind == Host::skFirm ? u"FIRM"_s : u"PERSON"_s);
        table.open();
        table.append();
        table.setValue(kind == Host::skFirm ? u"FIRMA"_s : u"SNAME"_s, target);
        table.setValue(kind == Host::skFirm ? u"PFORMA"_s : u"FNAME"_s, kind == Host::skFirm ? u"k.s."_s : u"Karel"_s);
        table.post();
    }
    // Looked up after that insert, so the new record's key is used.
    const Host::TContactObject key = subject(kind, target);
    const bool refresh = msg == Host::MsgRefresh;
    // A refresh carries no key, so both key fields are 0.
    const Ipc::WindowMessage message{msg, refresh ? 0 : key.key.cpc, refresh ? 0 : key.key.c};

    // The sender waits for the reply, so it runs on another thread while this one serves.
    auto sent = std::async(std::launch::async, [message] {
        return Ipc::sendMessage(QLatin1String(Host::ContactMainWindowClass), message);
    });
    // Pumps events every 10 ms until the send has finished.
    while (sent.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QVERIFY(sent.get());

    QCOMPARE(m_window->LX_Subjects->topLevelItemCount(), expectedRows);
    QVERIFY(m_window->LX_Subjects->currentItem());
    QCOMPARE(m_window->LX_Subjects->currentItem()->text(0), expectedCurrent);
    // The current row is also written to ContactInfo.ini for the mail import program.
    QCOMPARE(contactInfo().subjectName, expectedCurrent);
}

void tst_TFM_ContactMain::choosingARowRewritesContactInfo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name"); // FIRMA or SNAME
    QTest::addColumn<QString>("shown");
    QTest::newRow("firm") << 1 << u"Beta Software"_s << u"Beta Software a.s."_s;
    QTest::newRow("person with titles") << 2 << u"Novák"_s << u"Ing. Jan Novák"_s;
    QTest::newRow("person without titles") << 2 << u"Dvořáková"_s << u"Jana Dvořáková"_s;
}

void tst_TFM_ContactMain::choosingARowRewritesContactInfo()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QTreeWidgetItem *item = row(shown);
    QVERIFY(item);
    QTreeWidget *list = m_window->LX_Subjects;
    // Scrolled into view so that the visual rect is on screen and the click hits the row.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(list->currentItem(), item);

    const Host::TContactObject key = subject(kind, name);
    const Host::ContactInfo info = contactInfo();
    // The clicked row's key must equal the one from the database.
    QCOMPARE(info.subject, key);
    QCOMPARE(info.subject.key.cpc, 7);
    QCOMPARE(info.subjectName, shown);
    QCOMPARE(info.site, 7);
    QCOMPARE(info.profileName, u"Alfa"_s);
    QCOMPARE(info.profilePath, profilePath(u"alfa"_s));
    QCOMPARE(info.domName, u"SUPERVISOR"_s);
    // The host's own current record follows, for the plug-ins that ask it.
    Host::TDataProfil &data = Host::PM().profil().Data();
    // simplified() collapses runs of whitespace before comparing with the shown text.
    QCOMPARE((kind == Host::skFirm ? data.GetFirm() : data.GetPerson()).simplified(), shown);
}

void tst_TFM_ContactMain::profileSwitchFromTheProfileBarIsQueued()
{
    // A second profile with site 8, registered so that the bar lists it after ProfilChange
    // rebuilds the bar.
    Host::TProfileManager::createProfile(profilePath(u"druhy"_s), u"Druhý"_s, 8, true);
    Host::PM().profilList().registerProfile(profilePath(u"druhy"_s), u"Druhý"_s);
    ProfilBar::TContactProfilBar *bar = m_window->PL_ProfilBar;
    bar->ProfilChange();
    // Scans the middle panel for the profile button with that caption, or returns nullptr.
    const auto button = [bar](const QString &caption) -> ProfilBar::TpbButtonProfil * {
        for (int i = 0; i < bar->PN_Middle->Count(); ++i) {
            auto *candidate = dynamic_cast<ProfilBar::TpbButtonProfil *>(bar->PN_Middle->GetItem(i));
            if (candidate && candidate->Caption() == caption)
                return candidate;
        }
        return nullptr;
    };
    ProfilBar::TpbButtonProfil *druhy = button(u"Druhý"_s);
    QVERIFY(druhy);
    QVERIFY(button(u"Alfa"_s)->Expanded());
    // The panel's generation changes when the bar is rebuilt. This snapshot shows whether the
    // click rebuilt it at once.
    const quint64 generation = bar->PN_Middle->generation();

    // Clicks 10 pixels into the second profile's header.
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, QPoint(10, bar->PN_Middle->itemTop(druhy) + 10));
    // Still inside the click's aftermath: the bar and its buttons must be untouched.
    QCOMPARE(bar->PN_Middle->generation(), generation);
    QCOMPARE(Host::PM().profil().name(), u"Alfa"_s);

    // QTRY_COMPARE keeps processing events until the queued switch has run or the timeout passes.
    QTRY_COMPARE(Host::PM().profil().name(), u"Druhý"_s);
    QVERIFY(bar->PN_Middle->generation() != generation); // the bar was rebuilt for the new profile
    QVERIFY(button(u"Druhý"_s)->Active() && button(u"Druhý"_s)->Expanded());
    // The previous profile stays logged but is no longer active.
    QVERIFY(button(u"Alfa"_s)->GetLogged() && !button(u"Alfa"_s)->Active());
    QCOMPARE(m_window->LX_Subjects->topLevelItemCount(), 6);
    // ContactInfo.ini now names the new profile and its site.
    QCOMPARE(contactInfo().site, 8);
    QCOMPARE(contactInfo().profilePath, profilePath(u"druhy"_s));

    // The firms' button narrows the list to firms.
    ProfilBar::TpbButtonProfil *shown = button(u"Druhý"_s);
    QCOMPARE(shown->GetButton(0)->ID(), 1);
    // 5 pixels below the header, inside the first application button, which has ID 1.
    const int firmsY = bar->PN_Middle->itemTop(shown) + shown->HeaderHeight() + 5;
    QTest::mouseClick(bar->PN_Middle, Qt::LeftButton, {}, QPoint(40, firmsY));
    QTRY_COMPARE(Host::PM().currentApplication(), 1);
    QVERIFY(shown->GetButton(0)->Active());
    int visibleFirms = 0;
    for (int i = 0; i < m_window->LX_Subjects->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_window->LX_Subjects->topLevelItem(i);
        if (!item->isHidden()) {
            QCOMPARE(item->text(1), u"Firma"_s);
            ++visibleFirms;
        }
    }
    // Every visible row is a firm, and some rows must be hidden, so the filter really narrowed the
    // list.
    QVERIFY(visibleFirms > 0 && visibleFirms < 6);
}

void tst_TFM_ContactMain::runsAPluginFromTheMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("chosen");          // rows selected, or the search text as one item
    QTest::addColumn<QStringList>("expectedRecords"); // "kind:FIRMA or SNAME", in list order
    // The number in the first column also forms the menu action's object name. 160 runs on the
    // search text; the others run on the selected rows.
    QTest::newRow("selection") << 90 << QStringList{u"Beta Software a.s."_s, u"Mgr. Petr Svoboda Ph.D."_s}
                               << QStringList{u"1:Beta Software"_s, u"2:Svoboda"_s};
    QTest::newRow("search result") << 160 << QStringList{u"Brno"_s} << QStringList{u"1:Alfa Stavby"_s, u"2:Novák"_s};
    // The empty rows must stop the plug-in before it runs.
    QTest::newRow("empty selection") << 90 << QStringList() << QStringList();
    QTest::newRow("category of an empty tree") << 80 << QStringList() << QStringList();
}

void tst_TFM_ContactMain::runsAPluginFromTheMenu()
{
#ifndef CONTRACT_PLUGIN_DIR
    QSKIP("the contract-check plug-in is not built");
#endif
    QFETCH(int, kind);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, expectedRecords);
    const QString logPath = m_dir->filePath(u"contract.log"_s);
    // The contract-check plug-in writes its log to this path. cleanup unsets it again.
    qputenv("ORV_CONTRACT_LOG", logPath.toUtf8());

    if (kind == 160) {
        m_window->ED_Search->setText(chosen.first());
    } else {
        // The current row starts selected, so it is cleared first to leave only the chosen rows.
        m_window->LX_Subjects->clearSelection(); // the current row starts selected
        for (const QString &text : chosen)
            row(text)->setSelected(true);
    }
    QAction *action = m_window->MI_Plugins->findChild<QAction *>(u"MI_Plugin_TPluginContractCheck_%1"_s.arg(kind));
    QVERIFY(action);
    const qsizetype asked = messagesAsked();
    // Hooked up before the trigger so that a refresh emitted during or after the run is counted.
    QSignalSpy refreshed(&Host::ApplicationInfo(), &Host::TApplicationInfo::refreshed);
    action->trigger();

    // Read right after trigger returns, so the plug-in's run and its log writes must be complete
    // by then.
    QFile log(logPath);
    if (expectedRecords.isEmpty()) {
        // Nothing to work on: the host asks for a source and does not start the plug-in.
        QVERIFY(!log.exists());
        // Exactly one dialog is asked for, and its text depends on the menu entry.
        QCOMPARE(messagesAsked(), asked + 1);
        QCOMPARE(m_messages.requests().last().text,
                 kind == 80 ? QString(Host::_cPluginSetTreeLink) : QString(Host::_cPluginSetSelection));
        return;
    }
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Exactly one Execute line, naming the kind.
    QCOMPARE(lines.filter(u"Execute "_s), QStringList{u"Execute %1 0 0 0 0 0 '' '' initialized=1"_s.arg(kind)});
    QStringList records;
    for (const QString &expected : expectedRecords) {
        const int recordKind = expected.section(u':', 0, 0).toInt();
        // Each expected record's key is looked up again, in the same order as the list.
        const Host::TContactObject record = subject(recordKind, expected.section(u':', 1));
        records << u"Record %1 %2 %3"_s.arg(recordKind).arg(record.key.cpc).arg(record.key.c);
    }
    QCOMPARE(lines.filter(u"Record "_s), records);
    QVERIFY(lines.contains(u"EndPlugin 0"_s));
    // Destroy comes last, after EndPlugin 0.
    QCOMPARE(lines.last(), u"Destroy"_s);
    // A successful run asks for no dialog.
    QCOMPARE(messagesAsked(), asked);

    // The plug-in's refresh reloads the list without losing what the user chose.
    QTRY_COMPARE(refreshed.count(), 1);
    QCOMPARE(m_window->LX_Subjects->topLevelItemCount(), 6);
    if (kind == 90)
        QCOMPARE(m_window->LX_Subjects->selectedItems().size(), chosen.size());
}

void tst_TFM_ContactMain::startsTheMailImport_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no program at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("started");
    // The script proves it ran by writing to the file named in ORV_TEST_MARKER, which it inherits
    // from this process.
    QTest::newRow("program beside the host")
        << QByteArray("#!/bin/sh\necho started > \"$ORV_TEST_MARKER\"\n") << true << true;
    // An empty script means no file is created at all.
    QTest::newRow("program missing") << QByteArray() << false << false;
    QTest::newRow("program not executable") << QByteArray("#!/bin/sh\n") << false << false;
}

void tst_TFM_ContactMain::startsTheMailImport()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, executable);
    QFETCH(bool, started);
    const QString program = m_dir->filePath(u"OrvantaMailImport"_s);
    const QString marker = m_dir->filePath(u"marker"_s);
    // Set before the launch so that the child inherits it.
    qputenv("ORV_TEST_MARKER", marker.toUtf8());
    if (!script.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // Only the owner's execute bit is added. Without it the file exists but cannot be run.
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    m_window->setMailImportProgram(program);
    const qsizetype asked = messagesAsked();
    m_window->MI_MailImport->trigger();

    if (started) {
        // The program runs as a separate process, so the marker is awaited rather than checked at
        // once.
        QTRY_VERIFY(QFile::exists(marker));
        QCOMPARE(messagesAsked(), asked);
    } else {
        // A failed start asks for one dialog, and its text names the program's path.
        QCOMPARE(messagesAsked(), asked + 1);
        QVERIFY(m_messages.requests().last().text.contains(program));
    }
    // The program finds the current subject as it starts.
    QCOMPARE(contactInfo().subjectName, u"Alfa Stavby s.r.o."_s);
    qunsetenv("ORV_TEST_MARKER");
}

// QTEST_MAIN, unlike the command tests, creates a full application object, which the widgets need.
QTEST_MAIN(tst_TFM_ContactMain)
#include "tst_TFM_ContactMain.moc"
