#pragma once

#include "mailimport/TOrvMail.h"
#include "mailimport/manager/TOrvMailManager.h"

#include "hostapi/ContactInfo.h"

#include "base/FormGeometry.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;

namespace Ipc {
class MessageWindow;
}

namespace MailUi {

class TFR_MailBody;
class TOrvListBox;
class TorvProgress;

// The main window of the e-mail import program: the received and sent messages of the
// configured mail client, the message view, and the commands that store a message (with
// its ticked attachments) or its address for the firm or person open in the host.
//
// It follows the host through ContactInfo.ini, re-read every 500 ms while no worker runs:
// a new profile reopens the database and reloads the lists, a new subject changes the
// subject panel. While a worker runs the lists are empty and the commands that touch the
// database are off. The window position is restored when it is first shown and saved
// when it is destroyed (section "Position" of the settings file).
//
// Owns the mail manager; GUI thread only.
class TFM_MailImportMain : public QMainWindow
{
    Q_OBJECT

public:
    // `manager`: the program's controller; null makes one with the registered clients.
    explicit TFM_MailImportMain(std::unique_ptr<Mail::TOrvMailManager> manager = nullptr, QWidget *parent = nullptr);
    ~TFM_MailImportMain() override;

    // One idle tick of TR_Main (also called by tests).
    void TimerTick();
    // Refills both lists from the manager in the current sort modes, keeping selections.
    void FillLists();
    // The list's selected message in the message view (or an empty view).
    void ListClick();
    void SaveToContact();
    void ReloadMailList();
    void ShowSettings();

    Mail::TOrvMailManager &manager() const { return *m_manager; }
    TOrvListBox *activeList() const;
    const Host::ContactInfo &contactInfo() const { return m_context; }

    // "Import e-mailů do Velmora" with the program's version.
    static QString caption();

    // The controls the window changes after building them, named as the system names them.
    QToolButton *SB_ReloadMailList = nullptr;
    QToolButton *SB_SaveToContact = nullptr;
    QWidget *PL_Subject = nullptr; // its tool tip is the host's current subject
    QTabWidget *PC_Main = nullptr;
    QComboBox *CB_InboxSortMode = nullptr;
    QComboBox *CB_OutboxSortMode = nullptr;
    TOrvListBox *LX_Inbox = nullptr;
    TOrvListBox *LX_Outbox = nullptr;
    TFR_MailBody *FR_MailBody = nullptr;
    QLabel *LB_StatusBarInfo = nullptr;
    TorvProgress *PB_ProgressBar = nullptr;
    QAction *MI_Reload = nullptr;
    QAction *MI_Save = nullptr;
    QAction *MI_Settings = nullptr;
    QAction *MI_Exit = nullptr;
    QAction *MI_About = nullptr;
    QTimer *TR_Main = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildToolBar(QWidget *parent);
    QWidget *buildMessageArea(QWidget *parent);
    void buildPages(QWidget *parent);
    QWidget *buildStatusBar(QWidget *parent);
    void buildMenu();
    void applySettings();
    void connectManager();
    void connectCommands();
    void listenForHost();

    void OnStart();
    void OnFinish();
    void OnStatus(const QString &text);
    void ListDoubleClick();
    void SortChanged(bool inbox);
    void bringToFront();
    void setReloadLook(bool stop);
    void updateSaveEnabled();
    void setBusyCursor(bool busy);

    std::unique_ptr<Mail::TOrvMailManager> m_manager;
    Orv::FormGeometry m_geometry;
    Host::ContactInfo m_context;
    bool m_pendingDownload = false;
    bool m_inTick = false;
    bool m_busyCursor = false;
    Ipc::MessageWindow *m_messageWindow = nullptr;
};

} // namespace MailUi
