#pragma once

#include "base/FormGeometry.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

namespace InfoBrowser {

class TDataInfo;

// The main window: the information panel, the menus and the status bar. Reads the
// settings file and its window position when created and writes both back when closed.
class TFM_OrvantaPlus : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFM_OrvantaPlus(const QString &settingsFile, QWidget *parent = nullptr);

    TDataInfo *dataInfo() const { return m_dataInfo; }
    // Writes the settings and the window position; reports a failure to the user.
    bool saveSettings();

    // The controls, named as the system names them.
    QLabel *SB_Status = nullptr;
    QMenu *MI_Tools = nullptr;
    QAction *MI_Online = nullptr;
    QAction *MI_RefreshBrowser = nullptr;
    QAction *MI_RefreshTree = nullptr;
    QAction *MI_Update = nullptr;
    QAction *MI_Settings = nullptr;
    QAction *MI_Items = nullptr;
    QAction *MI_Close = nullptr;
    QMenu *MI_Help = nullptr;
    QAction *MI_FirstPage = nullptr;
    QAction *MI_About = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildStatusBar();
    void buildMenus();
    void connectCommands();
    void updateActions();
    void showAbout();

    QString m_settingsFile;
    TDataInfo *m_dataInfo;
    Orv::FormGeometry m_geometry;
};

} // namespace InfoBrowser
