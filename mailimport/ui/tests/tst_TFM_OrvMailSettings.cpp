/*
 * Tests TFM_OrvMailSettings, the dialog that edits the global mail options together with the page
 * of the chosen mail client. SettingsClient puts the Outlook and Lotus settings types under
 * TOrvMemoryMailClient so the dialog shows their own frames. initTestCase registers those frames
 * with a folder source that always returns three fixed folders. init clears the custom settings
 * file and the global settings and installs a fresh ScriptedMessageService, whose requests the
 * tests read through m_messages. The cases cover equal inbox and outbox folders, a dialog with no
 * client, a round trip through Apply and the settings file, the folder picker, and the browse and
 * filter controls.
 */
#include "mailimport/ui/TFM_OrvMailSettings.h"
#include "mailimport/ui/TFR_OrvMailSettingsLotus.h"
#include "mailimport/ui/TFR_OrvMailSettingsOutlook.h"

#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsLotus.h"
#include "mailimport/TOrvMailSettingsOutlook.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "base/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace MailUi;
using namespace Mail;
using namespace Qt::StringLiterals;

namespace {

// In-memory clients under the settings of the real ones, so their pages are used.
template<typename Settings>
class SettingsClient : public TOrvMemoryMailClient
{
public:
    explicit SettingsClient(QString name)
        : m_name(std::move(name))
    {
    }
    // Fills the new settings object from the custom settings file before handing it to the client
    // through setSettings.
    void CreateSettings() override
    {
        auto settings = std::make_unique<Settings>();
        TOrvMailCustomSettings::Load(*settings);
        setSettings(std::move(settings));
    }
    // Returns the name given to the constructor, so one template serves both clients.
    QString GetClientName() const override { return m_name; }

private:
    QString m_name;
};

using OutlookClient = SettingsClient<TOrvMailSettingsOutlook>;
using LotusClient = SettingsClient<TOrvMailSettingsLotus>;

} // namespace

class tst_TFM_OrvMailSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void okNeedsDifferentFolders_data();
    void okNeedsDifferentFolders();
    void noClientCannotBeConfirmed();
    void roundTripThroughTheFile();
    void browseAndFilterControls();

private:
    // Replaced in init for each test, so request counts start from zero.
    std::shared_ptr<Orv::ScriptedMessageService> m_messages;
    QTemporaryDir m_config;
};

void tst_TFM_OrvMailSettings::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Every client page gets these three folders in this order, so rows 0, 1 and 2 of the folder
    // picker below are these entries; the third, with false as its last field, is the one the
    // picker test expects to be refused.
    registerSettingsFrames([](TOrvMailClient &) {
        return QList<FolderEntry>{{u"1"_s, u"Doručená pošta"_s, 3},
                                  {u"2"_s, u"Odeslaná pošta"_s, 5},
                                  {u"3"_s, u"Kontakty"_s, 4, 1, false}};
    });
}

void tst_TFM_OrvMailSettings::init()
{
    QFile::remove(TOrvMailCustomSettings::fileName());
    // Resets the singleton in place, because dialogs are handed a reference to it.
    TOrvMailGlobalSettings::instance() = TOrvMailGlobalSettings();
    auto service = std::make_unique<Orv::ScriptedMessageService>();
    // A copy of the service is taken before ownership moves into MessageService::install.
    m_messages = std::make_shared<Orv::ScriptedMessageService>(*service);
    Orv::MessageService::install(std::move(service));
}

void tst_TFM_OrvMailSettings::okNeedsDifferentFolders_data()
{
    QTest::addColumn<bool>("lotus");
    QTest::addColumn<QString>("inbox");
    QTest::addColumn<QString>("outbox");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("outlook, different") << false << u"Doručená pošta"_s << u"Odeslaná pošta"_s << true;
    QTest::newRow("outlook, same") << false << u"Pošta"_s << u"Pošta"_s << false;
    // Two empty names count as the same folder too, so a dialog with no folders chosen is refused.
    QTest::newRow("outlook, none chosen") << false << QString() << QString() << false;
    // For Notes, names that differ only in case and outer blanks, as ($Inbox) and " ($INBOX) ",
    // count as the same folder.
    QTest::newRow("notes, case and blanks") << true << u"($Inbox)"_s << u" ($INBOX) "_s << false;
    QTest::newRow("notes, different") << true << u"($Inbox)"_s << u"($Sent)"_s << true;
}

void tst_TFM_OrvMailSettings::okNeedsDifferentFolders()
{
    QFETCH(bool, lotus);
    QFETCH(QString, inbox);
    QFETCH(QString, outbox);
    QFETCH(bool, accepted);

    std::unique_ptr<TOrvMailClient> client =
        lotus ? std::unique_ptr<TOrvMailClient>(TOrvMailClient::Create<LotusClient>(u"IBM Lotus Notes 7"_s))
              : std::unique_ptr<TOrvMailClient>(TOrvMailClient::Create<OutlookClient>(u"Microsoft Outlook"_s));
    client->settings()->InboxName = inbox;
    client->settings()->OutboxName = outbox;
    // Points the global client id at this client's section, so the dialog opens on its page.
    TOrvMailGlobalSettings::instance().MailClientID = client->settings()->GetSection();

    // The dialog gets a raw pointer; the client stays owned by the test.
    TFM_OrvMailSettings dialog({client.get()}, TOrvMailGlobalSettings::instance());
    QVERIFY(dialog.clientFrame());
    dialog.show();
    dialog.tryAccept();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    const QList<Orv::MessageRequest> asked = m_messages->requests();
    // A refusal asks exactly one warning; an accepted dialog asks nothing.
    QCOMPARE(asked.size(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(asked.first().caption, u"Upozornění"_s);
        QCOMPARE(asked.first().text, u"Složka doručené pošty musí být odlišná od složky odeslané pošty."_s);
    }
}

void tst_TFM_OrvMailSettings::noClientCannotBeConfirmed()
{
    TFM_OrvMailSettings dialog({}, TOrvMailGlobalSettings::instance());
    dialog.show();
    // No client gives an empty combo and no frame, and tryAccept must neither close the dialog nor
    // accept it.
    QCOMPARE(dialog.CB_MailClient->count(), 0);
    QVERIFY(!dialog.clientFrame());
    dialog.tryAccept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_TFM_OrvMailSettings::roundTripThroughTheFile()
{
    auto outlook = TOrvMailClient::Create<OutlookClient>(u"Microsoft Outlook"_s);
    auto lotus = TOrvMailClient::Create<LotusClient>(u"IBM Lotus Notes 7"_s);
    TOrvMailGlobalSettings &settings = TOrvMailGlobalSettings::instance();
    // notes7 is expected to be the Lotus client's section; that client is second in the list, so
    // the dialog opens at index 1.
    settings.MailClientID = u"notes7"_s;
    settings.DataPath = u"/tmp/přílohy/"_s;
    settings.Filter = true;
    settings.FilterValue = 30;
    settings.DownloadAfterStart = false;
    settings.HideMailAfterImport = true;
    settings.AlwaysOnTop = true;
    settings.InboxAutomat = true;
    settings.PromptForImport = false;
    // Copied before the dialog runs, to prove Apply writes the general options unchanged.
    const TOrvMailGlobalSettings before = settings;

    {
        // The block destroys this dialog before the file is read back.
        TFM_OrvMailSettings dialog({outlook.get(), lotus.get()}, settings);
        QCOMPARE(dialog.CB_MailClient->currentIndex(), 1);
        auto *frame = qobject_cast<TFR_OrvMailSettingsLotus *>(dialog.clientFrame());
        QVERIFY(frame);
        frame->ED_Pass->setText(u"tajné heslo"_s);
        frame->ED_Inbox->setText(u"($Inbox)"_s);
        frame->ED_Outbox->setText(u"($Sent)"_s);
        // Apply writes the general options and the Lotus page, password included, to the custom
        // settings file.
        dialog.Apply();
    }
    // Nothing changed in the general controls: the file holds what the dialog was given.
    TOrvMailGlobalSettings reread;
    QVERIFY(TOrvMailCustomSettings::Load(reread));
    QCOMPARE(reread, before);
    TOrvMailSettingsLotus notes;
    QVERIFY(TOrvMailCustomSettings::Load(notes));
    QCOMPARE(notes.Password, u"tajné heslo"_s);
    QCOMPARE(notes.InboxName, u"($Inbox)"_s);
    QCOMPARE(notes.OutboxName, u"($Sent)"_s);

    // Switching to Outlook and picking both folders stores the names and identifiers.
    TFM_OrvMailSettings dialog({outlook.get(), lotus.get()}, settings);
    // Switching the combo replaces the frame with the Outlook one.
    dialog.CB_MailClient->setCurrentIndex(0);
    auto *frame = qobject_cast<TFR_OrvMailSettingsOutlook *>(dialog.clientFrame());
    QVERIFY(frame);
    // The Outlook folder fields are read-only, so folders can only be set through the picker
    // buttons.
    QVERIFY(frame->ED_Inbox->isReadOnly());
    dialog.show();
    // A folder of other items than mail is refused with a warning and changes nothing.
    QTimer::singleShot(0, [] {
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker);
        // Row 2 is the third registered folder, the one that is not a mail folder.
        picker->findChild<QListWidget *>()->setCurrentRow(2);
        QMetaObject::invokeMethod(picker, "accept");
    });
    frame->SB_SelectInbox->click();
    // The refused choice leaves the field empty and raises exactly one warning.
    QCOMPARE(frame->ED_Inbox->text(), QString());
    QCOMPARE(m_messages->requests().size(), 1);
    QCOMPARE(m_messages->requests().constLast().text, u"Vyberte prosím složku eMailových zpráv"_s);
    QCOMPARE(m_messages->requests().constLast().caption, u"Upozornění"_s);
    QTimer::singleShot(0, [] {
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker);
        auto *list = picker->findChild<QListWidget *>();
        // Row 1 is the sent-mail folder, picked for the outbox.
        list->setCurrentRow(1);
        QMetaObject::invokeMethod(picker, "accept");
    });
    frame->SB_SelectOutbox->click();
    QTimer::singleShot(0, [] {
        QWidget *picker = QApplication::activeModalWidget();
        picker->findChild<QListWidget *>()->setCurrentRow(0);
        QMetaObject::invokeMethod(picker, "accept");
    });
    frame->SB_SelectInbox->click();
    QCOMPARE(frame->ED_Inbox->text(), u"Doručená pošta"_s);
    QCOMPARE(frame->ED_Outbox->text(), u"Odeslaná pošta"_s);
    // The folders differ now, so the dialog accepts without a warning.
    dialog.tryAccept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.Apply();

    TOrvMailSettingsOutlook stored;
    QVERIFY(TOrvMailCustomSettings::Load(stored));
    // The folder identifiers from the registered list are stored along with the names.
    QCOMPARE(stored.InboxID, u"1"_s);
    QCOMPARE(stored.OutboxID, u"2"_s);
    QCOMPARE(stored.OutboxName, u"Odeslaná pošta"_s);
    QVERIFY(TOrvMailCustomSettings::Load(reread));
    // The global client id follows the page switch to the Outlook client's section.
    QCOMPARE(reread.MailClientID, u"outlook2k"_s);
}

void tst_TFM_OrvMailSettings::browseAndFilterControls()
{
    TFM_OrvMailSettings dialog({}, TOrvMailGlobalSettings::instance());
    // The filter value stays disabled until the filter box is ticked.
    QVERIFY(!dialog.SE_FilterValue->isEnabled());
    dialog.CX_Filter->setChecked(true);
    QVERIFY(dialog.SE_FilterValue->isEnabled());
    QCOMPARE(dialog.SE_FilterValue->maximum(), 7300);

    QString title;
    // The directory browser is injected, so no native dialog opens; the lambda records the caption
    // it is given and returns a path without a trailing slash.
    dialog.setDirectoryBrowser([&](QWidget *, const QString &caption, const QString &) {
        title = caption;
        return u"/home/jan/přílohy"_s;
    });
    dialog.SB_Browse->click();
    QCOMPARE(title, u"Zvolte prosím složku, do které se bodou ukládat přílohy e-mailů"_s);
    // The returned path gains a trailing slash before it reaches the field.
    QCOMPARE(dialog.ED_DataPath->text(), u"/home/jan/přílohy/"_s);

    // A cancelled browser keeps the path.
    dialog.setDirectoryBrowser([](QWidget *, const QString &, const QString &) { return QString(); });
    // An empty string from the browser counts as cancel.
    dialog.SB_Browse->click();
    QCOMPARE(dialog.ED_DataPath->text(), u"/home/jan/přílohy/"_s);
}

QTEST_MAIN(tst_TFM_OrvMailSettings)
#include "tst_TFM_OrvMailSettings.moc"
