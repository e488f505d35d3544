#pragma once

#include "hostapi/TContactObject.h"

#include "base/FormGeometry.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ipc {
class MessageWindow;
struct WindowMessage;
} // namespace Ipc

namespace ProfilBar {
class TContactProfilBar;
}

namespace Host {

class PluginLoader;
class TModuleClassRegistry;

// The host shell's main window: the profile bar at its left, the firms and persons of the
// open profile in one list whose current row is the host's current subject (published in
// ContactInfo.ini; the bar's firm or person application narrows the list to that kind),
// and the plug-in menu that runs a registered plug-in on the chosen folder, the
// selected rows or the search result. It listens as "TFM_ContactMain" for the e-mail import
// program's messages. The profile itself belongs to the profile manager; the window follows
// its changes. GUI thread only.
class TFM_ContactMain : public QMainWindow
{
    Q_OBJECT

public:
    enum class Mode {
        Interactive,
        Snapshot, // for a screenshot: no listening, no files written
    };

    TFM_ContactMain(const TModuleClassRegistry &registry, const PluginLoader &plugins, Mode mode = Mode::Interactive,
                    QWidget *parent = nullptr);
    ~TFM_ContactMain() override;

    // Starts listening for the e-mail import program; false when another host listens.
    bool listenAsHost();
    QString listenError() const { return m_listenError; }

    QString mailImportProgram() const { return m_mailImportProgram; }
    void setMailImportProgram(const QString &path) { m_mailImportProgram = path; }

    QString informationProgram() const { return m_informationProgram; }
    void setInformationProgram(const QString &path) { m_informationProgram = path; }

    // The subject of the current row; kind 0 when the list is empty.
    TContactObject currentSubject() const;
    // Makes that firm or person the current row, re-reading the list once when it is not
    // there yet (just stored by another program). False when the profile has no such record.
    bool selectSubject(const TContactObject &subject);
    void handleMessage(const Ipc::WindowMessage &message);

    // The controls, named as the host names them.
    ProfilBar::TContactProfilBar *PL_ProfilBar = nullptr;
    QComboBox *CB_Folder = nullptr;
    QLineEdit *ED_Search = nullptr;
    QTreeWidget *LX_Subjects = nullptr;
    QAction *MI_OpenProfile = nullptr;
    QAction *MI_CloseProfile = nullptr;
    QAction *MI_Close = nullptr;
    QAction *MI_Refresh = nullptr;
    QAction *MI_MailImport = nullptr;
    QMenu *MI_Plugins = nullptr;
    QLabel *LB_Profil = nullptr;
    QLabel *LB_Selection = nullptr;

public slots:
    void reloadSubjects();
    void startMailImport();
    void startInformationBrowser();
    void showProfileProperties();
    void runPlugin(const QString &className, int dataSourceKind);
    void openProfileDialog();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildProfileBar();
    QWidget *buildSubjectList();
    void buildStatusBar();
    void buildMenus();
    void buildPluginMenu();
    void connectCommands();
    void feedProfileBar();
    bool startProgram(const QString &path, const QString &missingText, const QString &failedText);
    void rebuildFolders();
    void profileChanged();
    void currentRowChanged();
    void selectionChanged();
    void applySearch();
    void folderChosen();
    void publishContext();
    void updateStatus();
    QTreeWidgetItem *itemOf(const TContactObject &subject) const;

    const TModuleClassRegistry &m_registry;
    const PluginLoader &m_plugins;
    const Mode m_mode;
    Ipc::MessageWindow *m_messageWindow = nullptr;
    QString m_listenError;
    QString m_mailImportProgram;
    QString m_informationProgram;
    QList<int> m_barLogged; // the logged-in profiles the bar was last told about
    Orv::FormGeometry m_geometry;
    bool m_loading = false;
    bool m_contextFailureShown = false;
};

} // namespace Host
