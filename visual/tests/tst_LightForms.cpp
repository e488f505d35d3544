/*
 * Tests the light wizard, the progress window and the shortcut and save-template dialogs against a
 * fake host that keeps each form's values in memory instead of a registry. Each test starts from
 * an empty FakeRegistry, because init installs a new FakeHost that reads and writes it by
 * reference. FakeStore reads straight from the registry but holds writes until commit, so only a
 * committed store changes what a later wizard reads. TestWizard places one page of its own between
 * welcome and finish and logs its page loads and saves and its operation, so tests can check the
 * order of those calls. Data-driven rows cover the finish outcomes and when the OK button of the
 * dialogs is enabled.
 */
#include "visual/LightHostServices.h"
#include "visual/TFM_LightProgress.h"
#include "visual/TFM_LightWizard.h"
#include "visual/TFM_SaveTemplate.h"
#include "visual/TFM_ShortCut.h"
#include "visual/TOvCheckBox.h"
#include "visual/TPageControl98.h"
#include "visual/TTabSheet98.h"

#include "base/Errors.h"
#include "base/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using namespace Visual;

namespace {

// What the fake host keeps: one map of values per form, as the registry keeps one key.
struct FakeRegistry
{
    // Maps a form name to that form's value names and their strings; openWizardStore uses the
    // presence of a form's entry to tell whether anything was ever stored for it.
    std::map<QString, std::map<QString, QString>> keys;
    // Placement per form name; a form with no entry makes readPlacement return an empty optional.
    std::map<QString, Orv::FormPlacement> placements;
    // Returned by FakeHost::debugMode; wizardFinish sets it per row to decide whether a system
    // error is shown.
    bool debugMode = false;
};

// Reads go to the registry at once, while every write waits in m_pending or m_placement until
// commit copies it over.
class FakeStore : public LightWizardStore
{
public:
    FakeStore(FakeRegistry &registry, const QString &form)
        : m_registry(registry)
        , m_form(form)
    {
    }
    // Booleans are kept as "1" or "0"; the default goes through the same encoding, so a missing
    // name yields the default and any other stored string reads as false.
    bool readBool(const QString &name, bool defaultValue) const override
    {
        return readString(name, defaultValue ? u"1"_s : u"0"_s) == u"1"_s;
    }
    int readInteger(const QString &name, int defaultValue) const override
    {
        // A missing name yields the default's digits; a stored string that is not a number
        // converts to 0.
        return readString(name, QString::number(defaultValue)).toInt();
    }
    QString readString(const QString &name, const QString &defaultValue) const override
    {
        // operator[] inserts an empty map for a form not yet in the registry, so after any read
        // the form counts as present for openWizardStore.
        const auto &values = m_registry.keys[m_form];
        const auto found = values.find(name);
        return found == values.end() ? defaultValue : found->second;
    }
    void writeBool(const QString &name, bool value) override { writeString(name, value ? u"1"_s : u"0"_s); }
    void writeInteger(const QString &name, int value) override { writeString(name, QString::number(value)); }
    // A later write of the same name replaces the earlier one; nothing reaches the registry before
    // commit.
    void writeString(const QString &name, const QString &value) override { m_pending[name] = value; }
    std::optional<Orv::FormPlacement> readPlacement() const override
    {
        const auto found = m_registry.placements.find(m_form);
        return found == m_registry.placements.end() ? std::nullopt : std::optional(found->second);
    }
    void writePlacement(const Orv::FormPlacement &placement) override { m_placement = placement; }
    // Copies every pending value over the stored ones and writes the placement only if
    // writePlacement was called; pending values are not cleared, so a second commit writes them
    // again.
    void commit() override
    {
        for (const auto &[name, value] : m_pending)
            m_registry.keys[m_form][name] = value;
        if (m_placement)
            m_registry.placements[m_form] = *m_placement;
    }

private:
    FakeRegistry &m_registry;
    QString m_form;
    std::map<QString, QString> m_pending;
    std::optional<Orv::FormPlacement> m_placement;
};

class FakeHost : public LightHostServices
{
public:
    explicit FakeHost(FakeRegistry &registry)
        : m_registry(registry)
    {
    }
    // A store for reading is refused with nullptr when the form has no entry in the registry, as
    // on the first run; a store for writing is always given.
    std::unique_ptr<LightWizardStore> openWizardStore(const QString &form, bool forWriting) override
    {
        if (!forWriting && !m_registry.keys.count(form))
            return nullptr;
        return std::make_unique<FakeStore>(m_registry, form);
    }
    QString progressRecordText(int position, int maximum) const override
    {
        // For position 15 and maximum 40 this gives "(15 of 40)", which
        // wizardSmallProgressAndVersion expects after the label.
        return u"(%1 of %2)"_s.arg(position).arg(maximum);
    }
    QString versionWord() const override { return u"Version"_s; }
    QString fileVersion(const QString &file) const override
    {
        // Only "plugin.so" has a version; any other file yields an empty string.
        return file == u"plugin.so"_s ? u"2.1.0.7"_s : QString();
    }
    bool debugMode() const override { return m_registry.debugMode; }

private:
    FakeRegistry &m_registry;
};

// A wizard with one page of its own between welcome and finish, whose operation and page
// check the test sets, and which logs the descendant's calls.
class TestWizard : public TFM_LightWizard
{
public:
    TestWizard()
    {
        // The object name is the form name under which the wizard's values and placement are kept;
        // wizardStateRoundTrip reads the registry under "TestWizard".
        setObjectName(u"TestWizard"_s);
        // Lets show() run the wizard's showing logic without putting a window on the screen.
        setAttribute(Qt::WA_DontShowOnScreen);
        // Added after the base class's welcome and finish pages exist; the tests expect it to sit
        // between them.
        TS_Work = AddPage();
    }

    TTabSheet98 *TS_Work;
    // Returns true unless a test replaces it; wizardFinish sets it to record state and to fail or
    // throw per row.
    std::function<bool()> operation = [] { return true; };
    // PageChanging refuses a change to this page; left null, every change to an existing page is
    // allowed.
    TTabSheet98 *refuseTo = nullptr;
    // Holds entries in call order, such as "load TS_Work", "save TS_Work" or "operation".
    QStringList calls;

protected:
    bool Operation() override
    {
        calls.append(u"operation"_s);
        return operation();
    }
    bool PageChanging(TTabSheet98 *, TTabSheet98 *to) override { return to != refuseTo; }
    void LoadPageParams(TTabSheet98 *page) override { calls.append(u"load "_s + page->objectName()); }
    void SavePageParams(TTabSheet98 *page) override { calls.append(u"save "_s + page->objectName()); }
    // Writes a value of its own so the tests can check that the descendant's values are saved
    // together with the base wizard's.
    void SaveToRegistry(LightWizardStore &store) override { store.writeString(u"Own"_s, u"value"_s); }
};

QString pageName(const TFM_LightWizard &wizard)
{
    // Assumes the wizard has an active page.
    return wizard.PC_Wizard->activePage()->objectName();
}

} // namespace

class tst_LightForms : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void wizardWalksItsPages();
    void wizardRefusedChangeStaysPut();
    void wizardStateRoundTrip();
    void wizardFinish_data();
    void wizardFinish();
    void wizardSmallProgressAndVersion();
    void progressWindowKeepsUnsetValues();
    void shortCutConfirmation_data();
    void shortCutConfirmation();
    void shortCutShowModalWritesBack();

private:
    // init replaces it before installing a new host, and the installed FakeHost refers to this
    // member, so the tests inspect the registry here.
    FakeRegistry m_registry;
    // Reset in init, which installs a copy of it as the message service.
    Orv::ScriptedMessageService m_messages;
};

void tst_LightForms::init()
{
    // Reset before the host is installed, so no values or placements carry over from an earlier
    // test.
    m_registry = FakeRegistry();
    LightHostServices::install(std::make_unique<FakeHost>(m_registry));
    m_messages = Orv::ScriptedMessageService();
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(m_messages));
}

void tst_LightForms::wizardWalksItsPages()
{
    TestWizard wizard;
    // Named so the call log and pageName report the work page as "TS_Work".
    wizard.TS_Work->setObjectName(u"TS_Work"_s);
    wizard.show();
    QCOMPARE(pageName(wizard), u"TS_Welcome"_s);
    // On the welcome page there is nothing to go back to, so First and Back are disabled.
    QVERIFY(!wizard.BT_First->isEnabled());
    QVERIFY(!wizard.BT_Back->isEnabled());
    QCOMPARE(wizard.BT_Next->text(), u"&Další >"_s);

    wizard.BT_Next->click();
    QCOMPARE(pageName(wizard), u"TS_Work"_s);
    QVERIFY(wizard.BT_First->isEnabled());
    QVERIFY(wizard.BT_Back->isEnabled());
    wizard.BT_Next->click();
    QCOMPARE(pageName(wizard), u"TS_Finish"_s);
    // On the finish page the Next button shows the finish text, while its tooltip stays the same.
    QCOMPARE(wizard.BT_Next->text(), u"&Dokončit"_s);
    QCOMPARE(wizard.BT_Next->toolTip(), u"Nastavení na následující stránku"_s);

    wizard.BT_Back->click();
    QCOMPARE(pageName(wizard), u"TS_Work"_s);
    QCOMPARE(wizard.BT_Next->text(), u"&Další >"_s);
    wizard.BT_First->click();
    QCOMPARE(pageName(wizard), u"TS_Welcome"_s);
    // Showing loads the welcome page; after that, each move saves the page being left and then
    // loads the page reached.
    QCOMPARE(wizard.calls, (QStringList{u"load TS_Welcome"_s, u"save TS_Welcome"_s, u"load TS_Work"_s,
                                        u"save TS_Work"_s, u"load TS_Finish"_s, u"save TS_Finish"_s, u"load TS_Work"_s,
                                        u"save TS_Work"_s, u"load TS_Welcome"_s}));
}

void tst_LightForms::wizardRefusedChangeStaysPut()
{
    TestWizard wizard;
    // PageChanging now refuses the work page, so Next must leave the wizard on welcome with Back
    // still disabled.
    wizard.refuseTo = wizard.TS_Work;
    wizard.show();
    wizard.BT_Next->click();
    QCOMPARE(pageName(wizard), u"TS_Welcome"_s);
    QVERIFY(!wizard.BT_Back->isEnabled());
}

void tst_LightForms::wizardStateRoundTrip()
{
    {
        TestWizard wizard;
        wizard.show();
        QCOMPARE(pageName(wizard), u"TS_Welcome"_s);
        wizard.CX_HideWelcome->setChecked(true);
        // By the end of this block the hidden-welcome flag, the descendant's own value and the
        // placement must be in the registry.
        wizard.BT_Cancel->click();
        QVERIFY(!wizard.isVisible());
    }
    QCOMPARE(m_registry.keys[u"TestWizard"_s][u"HideWelcome"_s], u"1"_s);
    QCOMPARE(m_registry.keys[u"TestWizard"_s][u"Own"_s], u"value"_s);
    QVERIFY(m_registry.placements.count(u"TestWizard"_s));

    // Only the size of this rectangle is checked after showing.
    const QRect stored(40, 50, 500, 360);
    m_registry.placements[u"TestWizard"_s] = {stored, false, false};
    TestWizard again;
    again.show();
    // The welcome page is skipped: the wizard opens on the page after it, where First returns.
    QCOMPARE(again.PC_Wizard->activePage(), again.TS_Work);
    QCOMPARE(again.geometry().size(), stored.size());
    // Next and then First go back to the work page, not to welcome, because welcome is skipped.
    again.BT_Next->click();
    again.BT_First->click();
    QCOMPARE(again.PC_Wizard->activePage(), again.TS_Work);
}

void tst_LightForms::wizardFinish_data()
{
    QTest::addColumn<int>("outcome"); // 0 success, 1 failure, 2 user error, 3 system error
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("finishEnabled");
    QTest::addColumn<int>("messages");
    // Finish stays enabled only after success; a message appears for a user error, and for a
    // system error only in debug mode.
    QTest::newRow("success") << 0 << false << true << 0;
    QTest::newRow("reported failure") << 1 << false << false << 0;
    QTest::newRow("user error: shown") << 2 << false << false << 1;
    QTest::newRow("system error outside debug mode: logged only") << 3 << false << false << 0;
    QTest::newRow("system error in debug mode: shown") << 3 << true << false << 1;
}

void tst_LightForms::wizardFinish()
{
    QFETCH(int, outcome);
    QFETCH(bool, debugMode);
    QFETCH(bool, finishEnabled);
    QFETCH(int, messages);
    m_registry.debugMode = debugMode;
    TestWizard wizard;
    wizard.show();
    // Both start at the opposite of what is expected, so the checks prove that the operation saw a
    // wait cursor and a disabled Back button.
    Qt::CursorShape cursorDuringOperation = Qt::ArrowCursor;
    bool backDuringOperation = true;
    wizard.operation = [&] {
        cursorDuringOperation = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                               : Qt::ArrowCursor;
        backDuringOperation = wizard.BT_Back->isEnabled();
        // Adds a line to the finish list and sets the small progress to 4 of 10 before the outcome
        // is decided, so every row has something to inspect afterwards.
        wizard.AddMonitor(u"Zpracováno"_s);
        wizard.ShowSmallProgress(u"Ukládání"_s, 10, 4);
        if (outcome == 2)
            throw EOrvUserError(u"Soubor nelze otevřít."_s);
        if (outcome == 3)
            throw EOrvDatabaseError(u"Chyba databáze."_s, u"SQLITE_BUSY"_s);
        return outcome == 0;
    };
    // Two Nexts go from welcome to the work page and then to finish; the third click runs
    // Operation.
    wizard.BT_Next->click();
    wizard.BT_Next->click();
    QCOMPARE(pageName(wizard), u"TS_Finish"_s);
    wizard.BT_Next->click(); // Finish

    QVERIFY(wizard.calls.contains(u"operation"_s));
    QCOMPARE(cursorDuringOperation, Qt::WaitCursor);
    QVERIFY(!backDuringOperation);
    // The wait cursor is removed and the navigation buttons are enabled again, whether the
    // operation returned or threw.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(wizard.BT_First->isEnabled());
    QVERIFY(wizard.BT_Back->isEnabled());
    QCOMPARE(wizard.AC_Finish->isEnabled(), finishEnabled);
    QCOMPARE(wizard.LX_FinishInfo->currentItem()->text(), u"Zpracováno"_s);
    // After success the progress goes back to 0 and its label is cleared; after failure or an
    // exception both keep the 4 of 10 that the operation set.
    QCOMPARE(wizard.PB_Progress->value(), finishEnabled ? 0 : 4);
    QCOMPARE(wizard.LB_Progress->text().isEmpty(), finishEnabled);
    QCOMPARE(m_messages.requests().size(), messages);
}

void tst_LightForms::wizardSmallProgressAndVersion()
{
    TestWizard wizard;
    // The label is the text, a space and the host's record text: "Osoby (15 of 40)".
    wizard.ShowSmallProgress(u"Osoby"_s, 40, 15);
    QCOMPARE(wizard.LB_Progress->text(), u"Osoby (15 of 40)"_s);
    QCOMPARE(wizard.PB_Progress->maximum(), 40);
    QCOMPARE(wizard.PB_Progress->value(), 15);
    // A maximum of -1 keeps the earlier maximum of 40 and drops the record text, while the
    // position still changes.
    wizard.ShowSmallProgress(u"Firmy"_s, -1, 20);
    QCOMPARE(wizard.LB_Progress->text(), u"Firmy"_s);
    QCOMPARE(wizard.PB_Progress->maximum(), 40);
    QCOMPARE(wizard.PB_Progress->value(), 20);
    // The version label joins the host's version word and the file's version with a space.
    wizard.SetPlugFileName(u"plugin.so"_s);
    QCOMPARE(wizard.LB_PlugVersion->text(), u"Version 2.1.0.7"_s);
}

void tst_LightForms::progressWindowKeepsUnsetValues()
{
    TFM_LightProgress window;
    QCOMPARE(window.windowTitle(), u"Progress"_s);
    window.ShowProgress(u"Načítání"_s, 50, 10);
    // -1 for both maximum and position leaves the 50 and 10 from the first call.
    window.ShowProgress(u"Ukládání"_s, -1, -1);
    QCOMPARE(window.LB_Progress->text(), u"Ukládání"_s);
    QCOMPARE(window.PB_Progress->maximum(), 50);
    QCOMPARE(window.PB_Progress->value(), 10);
}

void tst_LightForms::shortCutConfirmation_data()
{
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("autoRun");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("okEnabled");
    // A shortcut needs at least one place for OK to be enabled, and autoRun alone is not enough; a
    // template is enabled by either a name or a place.
    QTest::newRow("shortcut: no place") << false << 0 << true << QString() << false;
    QTest::newRow("shortcut: send-to") << false << int(TFM_ShortCut::spSendTo) << false << QString() << true;
    QTest::newRow("template: nothing") << true << 0 << true << QString() << false;
    QTest::newRow("template: a name alone") << true << 0 << false << u"Vzor"_s << true;
    QTest::newRow("template: a place alone") << true << int(TFM_ShortCut::spStartMenu) << false << QString() << true;
}

void tst_LightForms::shortCutConfirmation()
{
    QFETCH(bool, isTemplate);
    QFETCH(int, places);
    QFETCH(bool, autoRun);
    QFETCH(QString, name);
    QFETCH(bool, okEnabled);
    std::unique_ptr<TFM_ShortCut> dialog;
    if (isTemplate) {
        auto saveTemplate = std::make_unique<TFM_SaveTemplate>();
        saveTemplate->SetForm({}, places, autoRun);
        // Typing goes through the edit's own key handling, so the dialog reacts as it does to the
        // user; an empty name types nothing.
        QTest::keyClicks(saveTemplate->ED_Name, name); // typed, as the user does
        dialog = std::move(saveTemplate);
    } else {
        dialog = std::make_unique<TFM_ShortCut>();
        dialog->SetForm(places, autoRun);
    }
    QCOMPARE(dialog->BT_OK->isEnabled(), okEnabled);
    QCOMPARE(dialog->places(), places);
}

void tst_LightForms::shortCutShowModalWritesBack()
{
    TFM_ShortCut dialog;
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    // Counts only checkClicked from the desktop box, so the preset from MyShowModal must not add
    // to it.
    QSignalSpy clicks(dialog.CX_Desktop, &TOvCheckBox::checkClicked);
    // MyShowModal blocks in its own event loop, and a zero timer fires once that loop runs, so the
    // clicks reach the open dialog.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // The desktop box starts checked from places, so this click unchecks it; the autoRun click
        // checks its box, and OK accepts.
        dialog.CX_Desktop->click();
        dialog.CX_AutoRun->click();
        dialog.BT_OK->click();
    });
    int places = TFM_ShortCut::spDesktop | TFM_ShortCut::spStartMenu;
    bool autoRun = false;
    QCOMPARE(dialog.MyShowModal(places, autoRun), int(QDialog::Accepted));
    // The desktop bit is removed, leaving only the start menu.
    QCOMPARE(places, int(TFM_ShortCut::spStartMenu));
    QVERIFY(autoRun);
    QCOMPARE(clicks.count(), 1); // the user's click, not the preset
}

QTEST_MAIN(tst_LightForms)
#include "tst_LightForms.moc"
