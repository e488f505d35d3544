/*
 * Tests TFM_MailImportMain against a profile built with TestProfile and an in-memory mail client
 * holding two received messages and one sent message. A window lists mail only after TimerTick
 * finds a contact-info file that names a subject in the profile; writeContactInfo writes that
 * file. listedWindow combines writing the file, the first tick and waiting for the manager to
 * finish. All tests share the temporary config directory set as XDG_CONFIG_HOME. init removes the
 * contact-info and custom settings files and resets the global settings singleton, so each test
 * starts with no open subject and default options.
 */
#include "mailimport/ui/TFM_MailImportMain.h"
#include "mailimport/ui/MailLists.h"
#include "mailimport/ui/TFR_MailBody.h"
#include "mailimport/ui/TOrvCheckListBox.h"
#include "mailimport/ui/TOrvListBox.h"

#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsPosition.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/TestProfile.h"

#include "hostapi/ContactInfo.h"

#include "base/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace MailUi;
using namespace Mail;
using namespace Qt::StringLiterals;
using Orv::Test::TestProfile;

class tst_TFM_MailImportMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void saveEnabledOnlyForAFirmOrPerson_data();
    void saveEnabledOnlyForAFirmOrPerson();
    void withoutContactInfoNothingStarts();
    void hideAfterImportHidesOnlySavedMail();
    void positionRestoredOnceAndUnknownSortMode();

private:
    std::unique_ptr<TFM_MailImportMain> listedWindow(int subjectKind);
    void writeContactInfo(int subjectKind);

    // Root of every settings and attachment path; as a fixture member it lives for the whole run.
    QTemporaryDir m_config;
    std::unique_ptr<TestProfile> m_profile;
    Host::TContactObject m_firm;
    Host::TContactObject m_person;
};

namespace {

std::unique_ptr<TOrvMailClient> memoryClient()
{
    auto client = TOrvMailClient::Create<TOrvMemoryMailClient>();
    const QDateTime now = QDateTime::currentDateTime();
    int number = 0;
    for (const auto &[direction, subject] :
         {std::pair{TOrvMailDirection::Inbox, u"Nabídka"_s}, std::pair{TOrvMailDirection::Inbox, u"Faktura"_s},
          std::pair{TOrvMailDirection::Outbox, u"Objednávka"_s}}) {
        MemoryMessage message;
        message.direction = direction;
        // number is incremented here first, so the date on the next line already uses 1, 2 and 3.
        message.uniqueId = u"<id-%1@x.cz>"_s.arg(++number);
        message.date = now.addDays(-number);
        message.subject = subject;
        message.from = u"obchod@alfa.cz"_s;
        message.to = u"ja@velmora.cz"_s;
        message.body = subject;
        message.attachments = {{u"a.pdf"_s, "PDF"}};
        client->addMessage(message);
    }
    return client;
}

} // namespace

void tst_TFM_MailImportMain::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Set before any settings file name is asked for, so nothing is read from or written to the
    // user's own configuration.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Any question the window asks is answered No, so no dialog blocks the test.
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No));
}

void tst_TFM_MailImportMain::init()
{
    // Without this file no subject is open; tests that need one write it again through
    // writeContactInfo.
    QFile::remove(Host::ContactInfo::fileName());
    QFile::remove(TOrvMailCustomSettings::fileName());
    m_profile = std::make_unique<TestProfile>();
    m_firm = addFirm(*m_profile, u"Alfa"_s);
    m_person = addPerson(*m_profile, u"Karel"_s, u"Málek"_s);
    TOrvMailGlobalSettings &settings = TOrvMailGlobalSettings::instance();
    settings = TOrvMailGlobalSettings();
    settings.MailClientID = u"memory"_s;
    // Attachments saved on import go under the temporary directory, and the folder is made up
    // front.
    settings.DataPath = m_config.path() + u"/prilohy/"_s;
    QDir().mkpath(settings.DataPath);
}

void tst_TFM_MailImportMain::writeContactInfo(int subjectKind)
{
    Host::ContactInfo info;
    // Only skPerson picks the person's key; every other kind, including -1 and the diary-event and
    // note kinds, reuses the firm's key.
    info.subject = {subjectKind, (subjectKind == Host::skPerson ? m_person : m_firm).key};
    // The name is always Alfa, which is what the save tooltip is expected to show.
    info.subjectName = u"Alfa"_s;
    info.site = TestProfile::Site;
    info.profilePath = m_profile->path();
    info.domName = u"jan"_s;
    info.write();
}

// A window whose first tick found the profile and listed the store.
std::unique_ptr<TFM_MailImportMain> tst_TFM_MailImportMain::listedWindow(int subjectKind)
{
    writeContactInfo(subjectKind);
    auto window = std::make_unique<TFM_MailImportMain>(
        std::make_unique<TOrvMailManager>(QList<TOrvMailManager::ClientFactory>{memoryClient}));
    window->show();
    window->TimerTick();
    // QTRY_VERIFY returns from its enclosing function on failure, which a function returning a
    // unique_ptr cannot do, so it runs inside a void lambda and polls until the manager stops.
    [&] { QTRY_VERIFY(!window->manager().IsRunning()); }();
    return window;
}

void tst_TFM_MailImportMain::saveEnabledOnlyForAFirmOrPerson_data()
{
    QTest::addColumn<int>("subjectKind");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("selectRow"); // on that page; -1 none
    QTest::addColumn<bool>("enabled");

    // Page 0 holds the received list and page 1 the sent list; the person case selects the only
    // sent mail, at row 0.
    QTest::newRow("firm, received selected") << 1 << 0 << 1 << true;
    QTest::newRow("person, sent selected") << 2 << 1 << 0 << true;
    QTest::newRow("diary event") << 3 << 0 << 0 << false;
    QTest::newRow("note") << 4 << 0 << 0 << false;
    // -1 is no known subject kind, yet writeContactInfo still writes a file carrying the firm's
    // key.
    QTest::newRow("nothing open") << -1 << 0 << 0 << false;
    QTest::newRow("firm, nothing selected") << 1 << 0 << -1 << false;
}

void tst_TFM_MailImportMain::saveEnabledOnlyForAFirmOrPerson()
{
    QFETCH(int, subjectKind);
    QFETCH(int, page);
    QFETCH(int, selectRow);
    QFETCH(bool, enabled);

    const auto window = listedWindow(subjectKind);
    // Two received mails and one sent mail, as memoryClient creates them.
    QCOMPARE(window->LX_Inbox->count(), 2);
    QCOMPARE(window->LX_Outbox->count(), 1);
    window->PC_Main->setCurrentIndex(page);
    if (selectRow >= 0)
        window->activeList()->setCurrentRow(selectRow);
    // The enabled state is checked after a second tick, not right after the selection change.
    window->TimerTick();
    QCOMPARE(window->SB_SaveToContact->isEnabled(), enabled);
    // The menu item and the tool button must agree in every case.
    QCOMPARE(window->MI_Save->isEnabled(), enabled);
    if (enabled)
        QCOMPARE(window->SB_SaveToContact->toolTip(), u"Uložit vybranný e-mail k subjektu: Alfa"_s);
}

void tst_TFM_MailImportMain::withoutContactInfoNothingStarts()
{
    // init removed the contact-info file, so the tick has no subject and must not start the
    // manager.
    TFM_MailImportMain window(std::make_unique<TOrvMailManager>(QList<TOrvMailManager::ClientFactory>{memoryClient}));
    window.show();
    window.TimerTick();
    QVERIFY(!window.manager().IsRunning());
    QCOMPARE(window.LX_Inbox->count(), 0);
    QVERIFY(!window.SB_SaveToContact->isEnabled());
}

void tst_TFM_MailImportMain::hideAfterImportHidesOnlySavedMail()
{
    // Set before the window is built and listed.
    TOrvMailGlobalSettings::instance().HideMailAfterImport = true;
    const auto window = listedWindow(1);
    TOrvListBox *inbox = window->LX_Inbox;
    inbox->setCurrentRow(0);
    // Kept to check that the untouched mail becomes the selection once the saved one is hidden.
    const TOrvMailPtr second = MailLists::mailAt(*inbox, 1);
    // Ticking the only attachment makes the save store it as a DOCUMENT row next to the EMAIL row.
    window->FR_MailBody->LX_Attach->item(0)->setCheckState(Qt::Checked);
    window->SaveToContact();
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 1);
    QCOMPARE(m_profile->rowCount(u"DOCUMENT"_s), 1);
    QCOMPARE(inbox->count(), 1);
    QCOMPARE(MailLists::selectedMail(*inbox), second);

    // With a diary event open in the host nothing is stored, so nothing may vanish.
    writeContactInfo(3);
    window->SaveToContact();
    QCOMPARE(m_profile->rowCount(u"EMAIL"_s), 1);
    QCOMPARE(inbox->count(), 1);
    QVERIFY(!window->SB_SaveToContact->isEnabled());
}

void tst_TFM_MailImportMain::positionRestoredOnceAndUnknownSortMode()
{
    TOrvMailSettingsPosition position;
    position.Left = 20;
    position.Top = 10;
    position.Width = 700;
    position.Height = 480;
    // The position is saved before the window exists, so the window can only take it from the
    // file.
    QVERIFY(TOrvMailCustomSettings::Save(position));
    // 9 has no entry in the sort combo; the window is expected to fall back to index 1 and write 1
    // back to the global settings.
    TOrvMailGlobalSettings::instance().InboxSortMode = 9;

    TFM_MailImportMain window(std::make_unique<TOrvMailManager>(QList<TOrvMailManager::ClientFactory>{}));
    QCOMPARE(window.CB_InboxSortMode->currentIndex(), 1);
    QCOMPARE(TOrvMailGlobalSettings::instance().InboxSortMode, 1);
    window.show();
    // Only the size is compared; Left and Top are not checked.
    QCOMPARE(window.size(), QSize(700, 480));
    // Closing a dialog shows the window again; the user's size must stay.
    window.resize(640, 460);
    window.hide();
    window.show();
    QCOMPARE(window.size(), QSize(640, 460));
}

QTEST_MAIN(tst_TFM_MailImportMain)
#include "tst_TFM_MailImportMain.moc"
