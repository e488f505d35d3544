/*
 * Builds the settings dialog over the list of clients and over the global settings object, which
 * it holds by reference, fills the controls from those settings and writes them back when the
 * dialog is confirmed. The chosen client supplies its own page: each change of the client combo
 * deletes the current page and asks that client for a new one, which is kept only if it is a
 * TFR_OrvMailSettingsClient. SetForm builds the first page itself through clientChanged. Apply
 * only runs after exec returns Accepted, and tryAccept allows that only once the client page
 * exists and validates.
 */
#include "mailimport/ui/TFM_OrvMailSettings.h"

#include "mailimport/ui/TFR_OrvMailSettingsClient.h"

#include "mailimport/TOrvMailClient.h"
#include "mailimport/TOrvMailGlobalSettings.h"

#include "base/Guarded.h"
#include "base/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace MailUi {

namespace {

// The default directory chooser shows directories only and leaves symbolic links unresolved, so it
// returns the path as picked; a cancelled dialog gives an empty string, which browse ignores.
QString chooseDirectory(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

} // namespace

TFM_OrvMailSettings::TFM_OrvMailSettings(const QList<Mail::TOrvMailClient *> &clients,
                                         Mail::TOrvMailGlobalSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_clients(clients)
    , m_settings(settings)
    , m_browser(chooseDirectory)
{
    setObjectName(QStringLiteral("FM_OrvMailSettings"));
    setWindowTitle(tr("Nastavení programu"));

    ORV_CONTROL(PC_Settings, new QTabWidget(this));
    PC_Settings->addTab(buildBasicPage(), tr("&Základní nastavení"));
    PC_Settings->addTab(buildClientPage(), tr("&Nastavení poštovního klienta"));
    PC_Settings->addTab(buildAutomatPage(), tr("&Automatický import"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PC_Settings, 1);
    layout->addLayout(buildButtons());
    // The page titles must stay readable with the desktop's fonts, which run wider than
    // those the dialog's size was chosen for.
    setFixedSize(qMax(427, PC_Settings->tabBar()->sizeHint().width() + 24), 280);

    // Connections exist before the form is filled, but SetForm blocks the combo's signals while
    // refilling it and then builds the client page itself, so that page is built only once.
    connectCommands();
    SetForm();
}

QWidget *TFM_OrvMailSettings::buildBasicPage()
{
    auto *page = Orv::named(new QWidget, "TS_Basic");
    auto *grid = new QGridLayout(page);
    ORV_CONTROL(CB_MailClient, new QComboBox(page));
    auto *clientLabel = Orv::named(new QLabel(tr("Poštovní klient"), page), "LB_MailClient");
    clientLabel->setBuddy(CB_MailClient);
    grid->addWidget(clientLabel, 0, 0, 1, 2);
    grid->addWidget(CB_MailClient, 1, 0, 1, 2);

    ORV_CONTROL(ED_DataPath, new QLineEdit(page));
    auto *pathLabel = Orv::named(new QLabel(tr("Adresář pro ukládané přílohy"), page), "LB_DataPath");
    pathLabel->setBuddy(ED_DataPath);
    ORV_CONTROL(SB_Browse, new QToolButton(page));
    SB_Browse->setText(QStringLiteral("..."));
    grid->addWidget(pathLabel, 2, 0, 1, 2);
    grid->addWidget(ED_DataPath, 3, 0);
    grid->addWidget(SB_Browse, 3, 1);

    ORV_CONTROL(CX_Filter, new QCheckBox(tr("Filtrovat e-maily"), page));
    grid->addWidget(CX_Filter, 4, 0, 1, 2);
    auto *filterRow = new QHBoxLayout;
    ORV_CONTROL(SE_FilterValue, new QSpinBox(page));
    // SetForm's setValue clamps a stored value to this range, so a stored value above
    // MaxFilterValue appears as MaxFilterValue, and Apply would save it that way.
    SE_FilterValue->setRange(0, Mail::TOrvMailGlobalSettings::MaxFilterValue);
    // The indent of 18 pixels places the filter row under the caption of the check box above it.
    filterRow->addSpacing(18);
    filterRow->addWidget(Orv::named(new QLabel(tr("Importovat e-maily přijaté do"), page), "LB_FilterPrefix"));
    filterRow->addWidget(SE_FilterValue);
    filterRow->addWidget(Orv::named(new QLabel(tr("dnů"), page), "LB_FilterPostfix"));
    filterRow->addStretch(1);
    grid->addLayout(filterRow, 5, 0, 1, 2);
    ORV_CONTROL(CX_DownloadAfterStart, new QCheckBox(tr("Po spuštění načíst seznam e-mailových zpráv"), page));
    grid->addWidget(CX_DownloadAfterStart, 6, 0, 1, 2);
    // Kept, but not offered: both switches keep their stored values.
    ORV_CONTROL(CX_HideMailAfterImport, new QCheckBox(tr("Skrýt e-mail po importu"), page));
    CX_HideMailAfterImport->hide();
    ORV_CONTROL(CX_AlwaysOnTop, new QCheckBox(tr("Okno aplikace stále v popředí"), page));
    CX_AlwaysOnTop->hide();
    // The stretch on the row below the last control keeps the controls at the top of the page.
    grid->setRowStretch(7, 1);
    return page;
}

QWidget *TFM_OrvMailSettings::buildClientPage()
{
    // The client page is an empty container; its margin-free layout receives whichever frame
    // clientChanged creates, so that frame fills the tab.
    ORV_CONTROL(TS_MailClient, new QWidget);
    auto *layout = new QVBoxLayout(TS_MailClient);
    layout->setContentsMargins(0, 0, 0, 0);
    return TS_MailClient;
}

QWidget *TFM_OrvMailSettings::buildAutomatPage()
{
    auto *page = Orv::named(new QWidget, "TS_Automat");
    auto *layout = new QVBoxLayout(page);
    ORV_CONTROL(CX_InboxAutomat, new QCheckBox(tr("Povolit automatický import pro složku doručené pošty"), page));
    ORV_CONTROL(CX_OutboxAutomat, new QCheckBox(tr("Povolit automatický import pro složku odeslané pošty"), page));
    ORV_CONTROL(CX_PromptForImport, new QCheckBox(tr("Dotázat se před importem každého e-mailu"), page));
    layout->addWidget(CX_InboxAutomat);
    layout->addWidget(CX_OutboxAutomat);
    layout->addWidget(CX_PromptForImport);
    layout->addStretch(1);
    return page;
}

QLayout *TFM_OrvMailSettings::buildButtons()
{
    ORV_CONTROL(BT_OK, new QPushButton(tr("&Ok"), this));
    BT_OK->setDefault(true);
    ORV_CONTROL(BT_Cancel, new QPushButton(tr("&Storno"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BT_OK);
    buttons->addWidget(BT_Cancel);
    return buttons;
}

void TFM_OrvMailSettings::connectCommands()
{
    connect(BT_OK, &QPushButton::clicked, this, &TFM_OrvMailSettings::tryAccept);
    connect(BT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB_Browse, &QToolButton::clicked, this, &TFM_OrvMailSettings::browse);
    // The day count can be edited only while filtering is ticked; SetForm also sets the enabled
    // state directly, because setChecked with an unchanged value emits no toggled.
    connect(CX_Filter, &QCheckBox::toggled, SE_FilterValue, &QWidget::setEnabled);
    connect(CB_MailClient, &QComboBox::currentIndexChanged, this,
            [this] { Orv::guarded([this] { clientChanged(); }); });
}

void TFM_OrvMailSettings::SetForm()
{
    {
        // Without the blocker, clear and each addItem could emit currentIndexChanged and build and
        // delete a client page for every intermediate index.
        const QSignalBlocker blocker(CB_MailClient);
        CB_MailClient->clear();
        // The first client whose settings section equals MailClientID is selected. If none
        // matches, index -1 leaves the combo blank, clientChanged builds no page and OK cannot
        // close the dialog.
        int selected = -1;
        for (Mail::TOrvMailClient *client : m_clients) {
            // The item carries the client pointer, but clientChanged looks the client up by index
            // in m_clients; the two agree because items are added in the same order.
            CB_MailClient->addItem(client->GetClientName(), QVariant::fromValue(static_cast<void *>(client)));
            if (selected < 0 && client->settings() && client->settings()->GetSection() == m_settings.MailClientID)
                selected = CB_MailClient->count() - 1;
        }
        CB_MailClient->setCurrentIndex(selected);
    }
    // Called directly because the blocked combo sent no signal for the new index.
    clientChanged();

    ED_DataPath->setText(m_settings.DataPath);
    CX_Filter->setChecked(m_settings.Filter);
    SE_FilterValue->setValue(m_settings.FilterValue);
    SE_FilterValue->setEnabled(m_settings.Filter);
    CX_DownloadAfterStart->setChecked(m_settings.DownloadAfterStart);
    CX_HideMailAfterImport->setChecked(m_settings.HideMailAfterImport);
    CX_AlwaysOnTop->setChecked(m_settings.AlwaysOnTop);
    CX_InboxAutomat->setChecked(m_settings.InboxAutomat);
    CX_OutboxAutomat->setChecked(m_settings.OutboxAutomat);
    CX_PromptForImport->setChecked(m_settings.PromptForImport);
}

void TFM_OrvMailSettings::clientChanged()
{
    // The old page is deleted first, which also takes it out of the layout; m_frame is nulled at
    // once so that an early return below never leaves it pointing at a deleted widget.
    delete m_frame;
    m_frame = nullptr;
    const int index = CB_MailClient->currentIndex();
    if (index < 0 || index >= m_clients.size())
        return;
    QWidget *frame = m_clients.at(index)->CreateSettingsFrame(TS_MailClient);
    // A frame of another type is deleted and the page stays empty; with m_frame null, tryAccept
    // never accepts and Apply would clear MailClientID.
    m_frame = qobject_cast<TFR_OrvMailSettingsClient *>(frame);
    if (!m_frame) {
        delete frame;
        return;
    }
    TS_MailClient->layout()->addWidget(m_frame);
    m_frame->LoadSettings();
}

void TFM_OrvMailSettings::browse()
{
    // The chooser starts in the directory typed in the field, or in the home directory when the
    // field is empty.
    const QString chosen = m_browser(this, tr("Zvolte prosím složku, do které se bodou ukládat přílohy e-mailů"),
                                     ED_DataPath->text().isEmpty() ? QDir::homePath() : ED_DataPath->text());
    if (chosen.isEmpty())
        return;
    // The chosen directory is stored with forward slashes and a trailing slash, for example
    // C:\Mail\Att becomes C:/Mail/Att/.
    QString path = QDir::fromNativeSeparators(chosen);
    if (!path.endsWith(u'/'))
        path += u'/';
    ED_DataPath->setText(path);
}

void TFM_OrvMailSettings::tryAccept()
{
    Orv::guarded([this] {
        // With no client page, or with a page that fails validation, the dialog simply stays open.
        if (m_frame && m_frame->Validate())
            accept();
    });
}

bool TFM_OrvMailSettings::Run()
{
    // A cancelled dialog leaves m_settings and both files untouched.
    if (exec() != QDialog::Accepted)
        return false;
    Apply();
    return true;
}

void TFM_OrvMailSettings::Apply()
{
    // The client's section becomes MailClientID, then the frame writes its controls into its
    // settings, then those client settings are saved; the global settings are saved last, after
    // all fields are copied.
    if (m_frame) {
        m_settings.MailClientID = m_frame->settings()->GetSection();
        m_frame->SaveSettings();
        Mail::TOrvMailCustomSettings::Save(*m_frame->settings());
    } else {
        m_settings.MailClientID.clear();
    }
    m_settings.DataPath = ED_DataPath->text();
    m_settings.Filter = CX_Filter->isChecked();
    m_settings.FilterValue = SE_FilterValue->value();
    m_settings.DownloadAfterStart = CX_DownloadAfterStart->isChecked();
    m_settings.HideMailAfterImport = CX_HideMailAfterImport->isChecked();
    m_settings.AlwaysOnTop = CX_AlwaysOnTop->isChecked();
    m_settings.InboxAutomat = CX_InboxAutomat->isChecked();
    m_settings.OutboxAutomat = CX_OutboxAutomat->isChecked();
    m_settings.PromptForImport = CX_PromptForImport->isChecked();
    Mail::TOrvMailCustomSettings::Save(m_settings);
}

} // namespace MailUi
