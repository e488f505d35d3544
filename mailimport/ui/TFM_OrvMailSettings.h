#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace Mail {
class TOrvMailClient;
class TOrvMailGlobalSettings;
} // namespace Mail

namespace MailUi {

class TFR_OrvMailSettingsClient;

// "Nastavení programu": the general settings, the chosen client's page and the automatic
// import. Created per use over the available clients and the global settings; Run() shows
// it and, when confirmed, stores everything in the settings file.
// The dialog can be confirmed only with a client chosen and its page valid.
class TFM_OrvMailSettings : public QDialog
{
    Q_OBJECT

public:
    TFM_OrvMailSettings(const QList<Mail::TOrvMailClient *> &clients, Mail::TOrvMailGlobalSettings &settings,
                        QWidget *parent = nullptr);

    // Fills the controls (SetForm).
    void SetForm();
    // Shows the dialog modally; when confirmed, writes the controls into the settings and
    // saves them (Apply). True when confirmed.
    bool Run();
    // Settings ← controls, then both files saved.
    void Apply();

    // The directory chooser behind "...": (parent, title, start directory) → chosen
    // directory or empty. QFileDialog by default; tests replace it.
    using DirectoryBrowser = std::function<QString(QWidget *, const QString &, const QString &)>;
    void setDirectoryBrowser(DirectoryBrowser browser) { m_browser = std::move(browser); }

    // Tries to close with OK: only with a client page whose validation passes.
    void tryAccept();

    // The chosen client's page; null when no client is chosen.
    TFR_OrvMailSettingsClient *clientFrame() const { return m_frame; }

    // The controls, named as the system names them.
    QTabWidget *PC_Settings = nullptr;
    QComboBox *CB_MailClient = nullptr;
    QLineEdit *ED_DataPath = nullptr;
    QToolButton *SB_Browse = nullptr;
    QCheckBox *CX_Filter = nullptr;
    QSpinBox *SE_FilterValue = nullptr;
    QCheckBox *CX_DownloadAfterStart = nullptr;
    QCheckBox *CX_HideMailAfterImport = nullptr;
    QCheckBox *CX_AlwaysOnTop = nullptr;
    QWidget *TS_MailClient = nullptr;
    QCheckBox *CX_InboxAutomat = nullptr;
    QCheckBox *CX_OutboxAutomat = nullptr;
    QCheckBox *CX_PromptForImport = nullptr;
    QPushButton *BT_OK = nullptr;
    QPushButton *BT_Cancel = nullptr;

private:
    QWidget *buildBasicPage();
    QWidget *buildClientPage();
    QWidget *buildAutomatPage();
    QLayout *buildButtons();
    void connectCommands();
    void clientChanged();
    void browse();

    QList<Mail::TOrvMailClient *> m_clients;
    Mail::TOrvMailGlobalSettings &m_settings;
    DirectoryBrowser m_browser;
    TFR_OrvMailSettingsClient *m_frame = nullptr;
};

} // namespace MailUi
