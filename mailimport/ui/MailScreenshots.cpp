/*
 * Renders screenshots of the mail import window and its settings dialog into PNG files. It uses an
 * in-memory mail client with sample messages and a test contact profile in place of a real mail
 * program and host. renderScreenshots builds the profile and global settings and creates the
 * manager with demoClient as its only client factory. It then drives the window through a load, a
 * selection and two saves, and grabs the window and two dialog pages. Questions are answered by a
 * scripted message service. The helpers throw when loading stalls, a sample mail is missing or a
 * file can't be written.
 */
#include "mailimport/ui/MailScreenshots.h"

#include "mailimport/ui/TFM_MailImportMain.h"
#include "mailimport/ui/TFM_OrvMailSettings.h"
#include "mailimport/ui/TFR_MailBody.h"
#include "mailimport/ui/TOrvCheckListBox.h"
#include "mailimport/ui/TOrvListBox.h"
#include "mailimport/ui/MailLists.h"

#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailSettingsOutlook.h"
#include "mailimport/manager/TOrvMailManager.h"
#include "mailimport/testsupport/TOrvMemoryMailClient.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/TestProfile.h"

#include "hostapi/ContactInfo.h"

#include "base/Errors.h"
#include "base/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace MailUi {

namespace {

// The in-memory store under the Outlook client's settings, so the dialog shows its page.
class DemoClient : public Mail::TOrvMemoryMailClient
{
public:
    // Replaces the memory client's settings with a TOrvMailSettingsOutlook carrying fixed folder
    // names and IDs. setSettings receives it through the moved unique_ptr.
    void CreateSettings() override
    {
        auto settings = std::make_unique<Mail::TOrvMailSettingsOutlook>();
        settings->InboxName = QStringLiteral("Doručená pošta");
        settings->OutboxName = QStringLiteral("Odeslaná pošta");
        settings->InboxID = QStringLiteral("inbox");
        settings->OutboxID = QStringLiteral("sent");
        setSettings(std::move(settings));
    }
    QString GetClientName() const override { return QStringLiteral("Microsoft Outlook"); }
};

// Unique ID of the sample HTML mail with two attachments; renderScreenshots selects this one
// before saving.
constexpr char16_t OfferId[] = u"<nabidka-2026-12@alfa-stavby.cz>";

// Matches TOrvMailManager::ClientFactory as a plain function. Each add numbers messages 1, 2, … in
// call order and shifts the date back by number % 5 hours, read before the increment. For example,
// the third call dates its message 3 days and 2 hours before now.
std::unique_ptr<Mail::TOrvMailClient> demoClient()
{
    auto client = Mail::TOrvMailClient::Create<DemoClient>();
    const QDateTime now = QDateTime::currentDateTime();
    int number = 0;
    const auto add = [&](Mail::TOrvMailDirection direction, const QString &id, int daysAgo, const QString &subject,
                         const QString &from, const QString &to, const QString &body, bool isPlain,
                         const QStringList &attachments = {}) {
        Mail::MemoryMessage message;
        message.direction = direction;
        message.uniqueId = id;
        message.date = now.addDays(-daysAgo).addSecs(-3600 * (number % 5));
        message.subject = subject;
        message.from = from;
        message.to = to;
        message.body = body;
        message.isPlain = isPlain;
        message.messageNumber = ++number;
        for (const QString &name : attachments)
            message.attachments.append({name, QByteArray("%PDF-1.4 ukázka ") + name.toUtf8()});
        client->addMessage(message);
    };
    const auto in = Mail::TOrvMailDirection::Inbox;
    const auto out = Mail::TOrvMailDirection::Outbox;
    const QString me = QStringLiteral("jan.dvorak@velmora.cz");
    // The rich body holds a table and a remote image, so the message view shows formatted HTML
    // rather than plain text.
    add(in, QString::fromUtf16(OfferId), 1, QStringLiteral("Nabídka na rekonstrukci kanceláří"),
        QStringLiteral("obchod@alfa-stavby.cz"), me,
        QStringLiteral("<html><body style=\"font-family:sans-serif\"><p>Dobrý den, pane Dvořáku,</p>"
                       "<p>v příloze posíláme <b>nabídku</b> na rekonstrukci kanceláří ve 2. patře "
                       "a rozpočet podle vašich požadavků.</p>"
                       "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">"
                       "<tr><th>Položka</th><th>Cena bez DPH</th></tr>"
                       "<tr><td>Bourací práce</td><td>48 500 Kč</td></tr>"
                       "<tr><td>Elektroinstalace</td><td>112 000 Kč</td></tr>"
                       "<tr><td>Podlahy</td><td>86 300 Kč</td></tr></table>"
                       "<p><img src=\"http://sledovani.example/pixel.gif\" alt=\"\">S pozdravem<br>"
                       "Karel Málek<br><i>Alfa Stavby s.r.o.</i></p></body></html>"),
        false, {QStringLiteral("nabidka-2026-12.pdf"), QStringLiteral("rozpocet.xlsx")});
    add(in, QStringLiteral("<schuzka-1@example.cz>"), 2, QStringLiteral("Schůzka ve čtvrtek"),
        QStringLiteral("jana.novakova@example.cz"), me,
        QStringLiteral("Ahoj Jane,\r\n\r\nve čtvrtek v 10:00 u nás?\r\n\r\nJana"), true);
    // The subject contains "$", the character the list markup uses for its codes.
    add(in, QStringLiteral("<cena-100@dodavatel.cz>"), 3, QStringLiteral("Cena $100 za kus – potvrzení"),
        QStringLiteral("info@dodavatel.cz"), me, QStringLiteral("Potvrzujeme cenu $100 za kus."), true);
    add(in, QStringLiteral("<faktura-118@alfa-stavby.cz>"), 5, QStringLiteral("Faktura 2026/118"),
        QStringLiteral("fakturace@alfa-stavby.cz"), me, QStringLiteral("Zasíláme fakturu."), true,
        {QStringLiteral("faktura-2026-118.pdf")});
    add(in, QStringLiteral("<noviny-12@stavebni-noviny.cz>"), 8, QStringLiteral("Novinky z oboru (prosinec)"),
        QStringLiteral("newsletter@stavebni-noviny.cz"), me, QStringLiteral("<p>Novinky</p>"), false);
    add(in, QStringLiteral("<harmonogram-3@example.cz>"), 12, QStringLiteral("Re: Harmonogram prací"),
        QStringLiteral("petr.svoboda@example.cz"), me, QStringLiteral("Souhlasím s harmonogramem."), true);
    add(out, QStringLiteral("<objednavka-77@velmora.cz>"), 1, QStringLiteral("Objednávka materiálu"), me,
        QStringLiteral("obchod@alfa-stavby.cz"), QStringLiteral("Objednáváme materiál."), true);
    add(out, QStringLiteral("<smlouva-5@velmora.cz>"), 4, QStringLiteral("Podklady ke smlouvě"), me,
        QStringLiteral("jana.novakova@example.cz"), QStringLiteral("Posílám podklady."), true,
        {QStringLiteral("smlouva.docx")});
    return client;
}

// Writes the host's current-subject record that TimerTick and SaveToContact read back with
// Host::ContactInfo::read. Rewriting it between saves changes the subject the next read sees.
void writeContactInfo(const QString &profilePath, const Host::TContactObject &subject, const QString &name)
{
    Host::ContactInfo info;
    info.subject = subject;
    info.subjectName = name;
    info.site = Orv::Test::TestProfile::Site;
    info.profileName = QStringLiteral("Ukázka");
    info.profilePath = profilePath;
    info.userName = QStringLiteral("Jan Dvořák");
    info.domName = QStringLiteral("jdvorak");
    info.write();
}

// Returns at once when idle, since finished would never arrive. Otherwise it runs a local event
// loop until the manager finishes or 30 seconds pass. Still running afterwards counts as a
// failure.
void waitForIdle(Mail::TOrvMailManager &manager)
{
    if (!manager.IsRunning())
        return;
    QEventLoop loop;
    QObject::connect(&manager, &Mail::TOrvMailManager::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    if (manager.IsRunning())
        throw EOrvSystemError(QStringLiteral("Načítání e-mailů neskončilo."), QStringLiteral("manager still running"));
}

// Matches on the unique ID stored in each item's data. A sample mail that is absent throws, rather
// than picturing whatever row happens to be selected.
void selectMail(TOrvListBox &list, const QString &uniqueId)
{
    for (int row = 0; row < list.count(); ++row) {
        if (MailLists::mailAt(list, row)->UniqueId() == uniqueId) {
            list.setCurrentRow(row);
            return;
        }
    }
    throw EOrvSystemError(QStringLiteral("Ukázkový e-mail chybí."), uniqueId);
}

// Ticks every attachment in the body frame, so the following save passes all their positions.
void tickAll(TFR_MailBody &body)
{
    for (int row = 0; row < body.LX_Attach->count(); ++row)
        body.LX_Attach->item(row)->setCheckState(Qt::Checked);
}

// processEvents first lets pending layout and paint events run, so grab() captures the current
// state.
QString save(QWidget &widget, const QString &directory, const QString &name)
{
    QApplication::processEvents();
    const QString path = QDir(directory).filePath(name);
    if (!widget.grab().save(path))
        throw EOrvIoError(QStringLiteral("Obrázek %1 nelze uložit.").arg(path), path);
    return path;
}

} // namespace

QStringList renderScreenshots(const QString &directory)
{
    // The temporary config home keeps settings written during the run away from the user's
    // configuration. The directory is removed when config goes out of scope at the end.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (!QDir().mkpath(directory))
        throw EOrvIoError(QStringLiteral("Adresář %1 nelze vytvořit.").arg(directory), directory);
    // Every question is answered No, so message boxes raised while loading or saving don't wait
    // for input.
    Orv::MessageService::install(std::make_unique<Orv::ScriptedMessageService>(Orv::MsgButton::No));

    Orv::Test::TestProfile profile;
    const Host::TContactObject firm = addFirm(profile, QStringLiteral("Alfa Stavby"), QStringLiteral("s.r.o."),
                                              QStringLiteral("Dlouhá 12"), QStringLiteral("Brno"),
                                              QStringLiteral("602 00"));
    const Host::TContactObject person = addPerson(profile, QStringLiteral("Karel"), QStringLiteral("Málek"));
    // Gives the firm the sender address of the sample offer mail.
    addAddress(profile, firm, QStringLiteral("obchod@alfa-stavby.cz"));
    // The firm is the host's current subject for the first save.
    writeContactInfo(profile.path(), firm, QStringLiteral("Alfa Stavby s.r.o."));

    Mail::TOrvMailGlobalSettings &settings = Mail::TOrvMailGlobalSettings::instance();
    settings.MailClientID = QStringLiteral("outlook2k");
    // The data path is created up front inside the temporary config directory.
    settings.DataPath = config.path() + QStringLiteral("/prilohy/");
    QDir().mkpath(settings.DataPath);

    auto manager = std::make_unique<Mail::TOrvMailManager>(QList<Mail::TOrvMailManager::ClientFactory>{demoClient});
    // The window takes ownership of the manager; this raw pointer stays valid as long as window
    // lives.
    Mail::TOrvMailManager *controller = manager.get();
    TFM_MailImportMain window(std::move(manager));
    window.show();
    // Calling TimerTick directly instead of waiting 500 ms reads the profile path just written.
    // Because it differs from the one the window held, the tick opens the database and starts a
    // load.
    window.TimerTick();
    waitForIdle(*controller);

    const QString offer = QString::fromUtf16(OfferId);
    selectMail(*window.LX_Inbox, offer);
    tickAll(*window.FR_MailBody);
    // Saves the offer twice: first against the firm, then against the person. The firm is then
    // restored as subject, so the tool bar shows its name.
    window.SaveToContact();
    writeContactInfo(profile.path(), person, QStringLiteral("Karel Málek"));
    window.SaveToContact();
    writeContactInfo(profile.path(), firm, QStringLiteral("Alfa Stavby s.r.o."));
    // This tick picks up the restored subject name for the panel and re-evaluates the save
    // buttons.
    window.TimerTick();
    // ListClick at the end of each save refilled the body frame, so the first attachment is ticked
    // again for the picture.
    window.FR_MailBody->LX_Attach->item(0)->setCheckState(Qt::Checked);

    QStringList written;
    written << save(window, directory, QStringLiteral("main-window.png"));

    TFM_OrvMailSettings dialog(controller->clients(), settings, &window);
    dialog.show();
    written << save(dialog, directory, QStringLiteral("settings-basic.png"));
    // Page index 1 of the settings tabs is the client page.
    dialog.PC_Settings->setCurrentIndex(1);
    written << save(dialog, directory, QStringLiteral("settings-client.png"));
    dialog.close();
    return written;
}

} // namespace MailUi
