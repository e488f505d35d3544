/*
 * Main window that hosts the TDataInfo browser as its central widget and maps the menu actions
 * onto its slots. The constructor builds the status bar, menus and connections, then restores the
 * window placement and applies the saved settings, both read from the same settings file.
 * updateActions keeps the online check mark and the offline-only actions in step with TDataInfo's
 * onlineChanged signal. On close, saveSettings writes the settings and, only if that succeeded,
 * the window placement. The about box and the placement store used by the window's geometry helper
 * are also defined here.
 */
#include "infobrowser/TFM_OrvantaPlus.h"

#include "infobrowser/DataInfoSettings.h"
#include "infobrowser/DataInfoWindow.h"
#include "infobrowser/TDataInfo.h"

#include "base/Errors.h"
#include "base/MessageService.h"
#include "base/NamedControl.h"
#include "base/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace InfoBrowser {

namespace {

// "O aplikaci": icon, product name and the program's file version.
class AboutBox : public QDialog
{
public:
    explicit AboutBox(QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("TFM_About"));
        setWindowTitle(TFM_OrvantaPlus::tr("O aplikaci"));
        setFixedSize(280, 130);
        auto *icon = new QLabel(this);
        // Falls back to the standard information icon when no application icon is set.
        const QIcon appIcon = qApp->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                          : qApp->windowIcon();
        icon->setPixmap(appIcon.pixmap(32, 32));
        auto *name = new QLabel(QLatin1String(ApplicationTitle), this);
        QFont bold = name->font();
        bold.setBold(true);
        // The product name is shown two points larger than the default font.
        bold.setPointSizeF(bold.pointSizeF() + 2);
        name->setFont(bold);
        auto *version = new QLabel(TFM_OrvantaPlus::tr("verze ") + Orv::fileVersion(), this);
        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(TFM_OrvantaPlus::tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        auto *layout = new QGridLayout(this);
        layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
        layout->addWidget(name, 0, 1);
        layout->addWidget(version, 1, 1);
        layout->addWidget(buttons, 2, 0, 1, 2, Qt::AlignCenter);
        // Centres the box over the parent window when there is one.
        if (parent)
            move(parent->geometry().center() - rect().center());
    }
};

// The window's place in the settings file. Holding Ctrl and Shift while starting centres
// the window, which brings back one lost off the screens.
class WindowPositionStore : public Orv::FormPlacementStore
{
public:
    explicit WindowPositionStore(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    std::optional<Orv::FormPlacement> load() override
    {
        const DataInfoWindow window = DataInfoWindow::load(m_fileName);
        Orv::FormPlacement placement;
        // A missing or zero size falls back to 640 by 480 for that dimension alone; a stored width
        // of 0 and height of 500 gives 640 by 500.
        placement.geometry = QRect(window.left, window.top, window.width > 0 ? window.width : 640,
                                   window.height > 0 ? window.height : 480);
        placement.maximized = window.maximize;
        // A negative left or top, or exactly Ctrl+Shift held with no other modifier, asks for
        // centring instead of the stored position.
        placement.centred = window.left < 0 || window.top < 0
                            || QGuiApplication::queryKeyboardModifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return placement;
    }

    void save(const Orv::FormPlacement &placement) override
    {
        // Every field is filled from the given placement, including the maximized flag, before the
        // whole record is written.
        DataInfoWindow window;
        window.maximize = placement.maximized;
        window.left = placement.geometry.x();
        window.top = placement.geometry.y();
        window.width = placement.geometry.width();
        window.height = placement.geometry.height();
        window.save(m_fileName);
    }

private:
    QString m_fileName;
};

} // namespace

TFM_OrvantaPlus::TFM_OrvantaPlus(const QString &settingsFile, QWidget *parent)
    : QMainWindow(parent)
    , m_settingsFile(settingsFile)
    , m_dataInfo(new TDataInfo(this))
    , m_geometry(this, std::make_unique<WindowPositionStore>(settingsFile))
{
    setObjectName(QStringLiteral("TFM_OrvantaPlus"));
    setWindowTitle(tr("Orvanta Plus"));
    setCentralWidget(m_dataInfo);
    buildStatusBar();
    buildMenus();
    connectCommands();

    // Placement is restored first and the settings are applied next; updateActions runs last so
    // the menu matches the online state that applySettings left.
    m_geometry.restore();
    m_dataInfo->applySettings(DataInfoSettings::load(m_settingsFile));
    updateActions();
}

void TFM_OrvantaPlus::buildStatusBar()
{
    ORV_CONTROL(SB_Status, new QLabel(this));
    // Stretch factor 1 lets the status label fill the width of the bar.
    statusBar()->addWidget(SB_Status, 1);
}

void TFM_OrvantaPlus::buildMenus()
{
    ORV_CONTROL(MI_Tools, menuBar()->addMenu(tr("&Nástroje")));
    ORV_CONTROL(MI_Online, MI_Tools->addAction(tr("&Online režim")));
    MI_Online->setCheckable(true);
    ORV_CONTROL(MI_RefreshBrowser, MI_Tools->addAction(tr("Obnovit &prohlížeč"), QKeySequence(Qt::Key_F5)));
    ORV_CONTROL(MI_RefreshTree, MI_Tools->addAction(tr("Obnovit &strom"), QKeySequence(Qt::SHIFT | Qt::Key_F5)));
    MI_Tools->addSeparator();
    ORV_CONTROL(MI_Update, MI_Tools->addAction(tr("&Aktualizace")));
    ORV_CONTROL(MI_Settings, MI_Tools->addAction(tr("&Nastavení")));
    ORV_CONTROL(MI_Items, MI_Tools->addAction(tr("&Zobrazení")));
    MI_Tools->addSeparator();
    ORV_CONTROL(MI_Close, MI_Tools->addAction(tr("&Konec"), QKeySequence(Qt::ALT | Qt::Key_X)));

    ORV_CONTROL(MI_Help, menuBar()->addMenu(tr("&Nápověda")));
    ORV_CONTROL(MI_FirstPage, MI_Help->addAction(tr("Úvodní &stránka")));
    ORV_CONTROL(MI_About, MI_Help->addAction(tr("&O aplikaci")));
}

void TFM_OrvantaPlus::connectCommands()
{
    // Status text from the browser goes straight to the label.
    connect(m_dataInfo, &TDataInfo::statusTextChanged, SB_Status, &QLabel::setText);
    connect(m_dataInfo, &TDataInfo::onlineChanged, this, &TFM_OrvantaPlus::updateActions);
    // The checkable online action passes its new checked state to setOnline, and updateActions
    // syncs the check mark back on onlineChanged.
    connect(MI_Online, &QAction::triggered, m_dataInfo, &TDataInfo::setOnline);
    connect(MI_RefreshBrowser, &QAction::triggered, m_dataInfo, &TDataInfo::refreshBrowser);
    connect(MI_RefreshTree, &QAction::triggered, m_dataInfo, &TDataInfo::buildTree);
    connect(MI_Update, &QAction::triggered, m_dataInfo, &TDataInfo::executeUpdate);
    connect(MI_Settings, &QAction::triggered, m_dataInfo, &TDataInfo::executeSettings);
    connect(MI_Items, &QAction::triggered, m_dataInfo, &TDataInfo::executeItems);
    // The close action goes through closeEvent, so quitting from the menu also saves the settings.
    connect(MI_Close, &QAction::triggered, this, &QWidget::close);
    connect(MI_FirstPage, &QAction::triggered, m_dataInfo, &TDataInfo::showFirstPage);
    connect(MI_About, &QAction::triggered, this, &TFM_OrvantaPlus::showAbout);
}

void TFM_OrvantaPlus::updateActions()
{
    const bool online = m_dataInfo->isOnline();
    MI_Online->setChecked(online);
    // Refreshing the tree and showing the first page are disabled in online mode.
    MI_RefreshTree->setEnabled(!online);
    MI_FirstPage->setEnabled(!online);
}

void TFM_OrvantaPlus::showAbout()
{
    AboutBox about(this);
    about.exec();
}

bool TFM_OrvantaPlus::saveSettings()
{
    try {
        m_dataInfo->settings().save(m_settingsFile);
    } catch (const EOrvError &error) {
        Orv::showMessage(QLatin1String(ApplicationTitle), error.userText(), Orv::MsgIcon::Error);
        return false;
    }
    m_geometry.save();
    return true;
}

void TFM_OrvantaPlus::closeEvent(QCloseEvent *event)
{
    saveSettings();
    // The window closes even when saving failed.
    event->accept();
}

void TFM_OrvantaPlus::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the window; Escape with modifiers, and every other key, goes to
    // the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace InfoBrowser
