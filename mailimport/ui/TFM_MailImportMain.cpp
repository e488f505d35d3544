/*
 * The main window of the mail import. It polls the host's current contact every 500 ms, drives a
 * TOrvMailManager, and shows inbox and outbox lists above a message body frame. TimerTick reopens
 * the database and starts a load whenever the host's profile path changes. The manager's started
 * and finished signals lock and unlock the controls and refill the lists. Save commands store the
 * selected message and its ticked attachments against the host's current subject. Command slots
 * run through Orv::guarded, and the geometry store restores the window on show and saves it in the
 * destructor.
 */
#include "mailimport/ui/TFM_MailImportMain.h"

#include "mailimport/ui/ListMarkup.h"
#include "mailimport/ui/MailIcons.h"
#include "mailimport/ui/MailLists.h"
#include "mailimport/ui/TFM_OrvMailSettings.h"
#include "mailimport/ui/TFR_MailBody.h"
#include "mailimport/ui/TOrvListBox.h"
#include "mailimport/ui/TOrvPanel.h"
#include "mailimport/ui/TorvProgress.h"

#include "mailimport/TOrvMailGlobalSettings.h"
#include "mailimport/TOrvMailLog.h"
#include "mailimport/TOrvMailSettingsPosition.h"
#include "mailimport/manager/MailHostMessages.h"
#include "mailimport/manager/TOrvMailListOrder.h"
#include "mailimport/manager/TOrvMailManager.h"

#include "hostapi/HostWindows.h"

#include "platform/ipc/WindowMessages.h"

#include "base/Guarded.h"
#include "base/MessageService.h"
#include "base/NamedControl.h"
#include "base/Version.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace MailUi {

namespace {

Q_LOGGING_CATEGORY(lcMain, "orvanta.mail.ui")

// The name of the host's current subject, large and right-aligned, cut with an ellipsis.
// The name is the panel's tool tip, which also tells the timer whether it changed.
class SubjectPanel : public TOrvPanel
{
public:
    explicit SubjectPanel(QWidget *parent)
        : TOrvPanel(parent)
    {
        // The family list lets the font fall back to the later names when the first family is
        // missing.
        QFont big(
            QStringList{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        big.setPixelSize(44);
        big.setBold(true);
        setFont(big);
    }

protected:
    // Paints the tool tip text rather than a stored caption, elided at the right to the panel's
    // width. An empty tool tip leaves only the button-colored background.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(QColor(192, 192, 192));
        const QString text = fontMetrics().elidedText(toolTip(), Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
};

// The tool bar: its two buttons at fixed places, the subject panel stretched between the
// buttons and the right edge. A click on the bar's background asks the host to refresh.
class ToolBarPanel : public QWidget
{
public:
    explicit ToolBarPanel(QWidget *parent)
        : QWidget(parent)
    {
        // 70 px holds the 68 px buttons placed at y 1 with a pixel to spare.
        setFixedHeight(70);
    }
    QWidget *subject = nullptr;

protected:
    // The panel starts at x 150, past the second button (75 + 68 = 143), and leaves 31 px at the
    // right edge. qMax keeps the width at 0 when the bar is narrower than 181 px.
    void resizeEvent(QResizeEvent *) override
    {
        if (subject)
            subject->setGeometry(150, 6, qMax(0, width() - 150 - 31), 57);
    }
    // Only the left button counts, and the request goes to the host rather than to the manager.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Mail::MailHostMessages::sendRefresh();
    }
};

// The bar has no layout, so each 68×68 button is placed by hand at x, with a 64×64 icon.
QToolButton *speedButton(QWidget *parent, int x)
{
    auto *button = new QToolButton(parent);
    button->setGeometry(x, 1, 68, 68);
    button->setAutoRaise(true);
    button->setIconSize(QSize(64, 64));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

// One page of PC_Main: the sort row above the message list.
struct ListPage
{
    QWidget *page;
    QLabel *sortLabel;
    QComboBox *sortCombo;
    TOrvListBox *list;
};

// The page widgets are created without a parent; addTab in buildPages reparents them into PC_Main.
// The combo lists TOrvMailListOrder's mode texts, so a combo index is the sort mode number kept in
// the settings.
ListPage listPage(const QString &sortCaption, const ListMarkup::Style &markup)
{
    ListPage controls;
    controls.page = new QWidget;
    auto *layout = new QVBoxLayout(controls.page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *sortRow = new QHBoxLayout;
    controls.sortLabel = new QLabel(sortCaption, controls.page);
    controls.sortCombo = new QComboBox(controls.page);
    controls.sortCombo->addItems(Mail::TOrvMailListOrder::modeTexts());
    controls.sortLabel->setBuddy(controls.sortCombo);
    sortRow->addWidget(controls.sortLabel);
    sortRow->addWidget(controls.sortCombo);
    sortRow->addStretch(1);
    layout->addLayout(sortRow);
    controls.list = new TOrvListBox(controls.page);
    controls.list->setMarkupStyle(markup);
    controls.list->setSelectedColors(QColor(174, 210, 247), Qt::black);
    layout->addWidget(controls.list, 1);
    return controls;
}

// The main window's place in the settings file, section "Position". A position counts only
// when a corner of the window's top edge lies on a monitor.
class MailPositionStore : public Orv::FormPlacementStore
{
public:
    // Returns nullopt when no position is stored or isValid rejects it against the current screen
    // geometries.
    std::optional<Orv::FormPlacement> load() override
    {
        Mail::TOrvMailSettingsPosition position;
        if (!Mail::TOrvMailCustomSettings::Load(position))
            return std::nullopt;
        QList<QRect> monitors;
        for (const QScreen *screen : QGuiApplication::screens())
            monitors << screen->geometry();
        if (!position.isValid(monitors))
            return std::nullopt;
        return Orv::FormPlacement{QRect(position.Left, position.Top, position.Width, position.Height)};
    }

    // Writes the four values to the same settings section that load reads.
    void save(const Orv::FormPlacement &placement) override
    {
        Mail::TOrvMailSettingsPosition position;
        position.Left = placement.geometry.x();
        position.Top = placement.geometry.y();
        position.Width = placement.geometry.width();
        position.Height = placement.geometry.height();
        Mail::TOrvMailCustomSettings::Save(position);
    }
};

} // namespace

// Shared by the window title and the About message.
QString TFM_MailImportMain::caption()
{
    return tr("Import e-mailů do Velmora") + u' ' + Orv::fileVersion();
}

// Order matters. The build methods create every control used by applySettings, connectManager and
// connectCommands. The manager must exist before connectManager, so a default one is made when
// none is passed. The timer starts last, so the first tick finds a finished window.
TFM_MailImportMain::TFM_MailImportMain(std::unique_ptr<Mail::TOrvMailManager> manager, QWidget *parent)
    : QMainWindow(parent)
    , m_manager(std::move(manager))
    , m_geometry(this, std::make_unique<MailPositionStore>())
{
    setObjectName(QStringLiteral("FM_MailImportMain"));
    setWindowTitle(caption());
    resize(776, 529);
    setMinimumSize(600, 450);
    // Logging stays on for the window's lifetime; the destructor turns it off and writes the log.
    Mail::TOrvMailLog::setEnabled(true);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar(central));
    layout->addWidget(buildMessageArea(central), 1);
    layout->addWidget(buildStatusBar(central));
    setCentralWidget(central);
    buildMenu();

    applySettings();
    if (!m_manager)
        m_manager = std::make_unique<Mail::TOrvMailManager>();
    connectManager();
    connectCommands();
    listenForHost();

    FR_MailBody->showEmpty();
    setReloadLook(false);
    TR_Main->start();
}

// Stops the timer first so no tick runs during teardown, and saves the geometry while the window
// still exists. Releasing a busy cursor that is still pushed keeps the application's
// override-cursor stack balanced.
TFM_MailImportMain::~TFM_MailImportMain()
{
    TR_Main->stop();
    Mail::TOrvMailLog::setEnabled(false);
    m_geometry.save();
    m_manager->Stop();
    setBusyCursor(false);
    Mail::TOrvMailLog::write();
}

QWidget *TFM_MailImportMain::buildToolBar(QWidget *parent)
{
    auto *toolBar = Orv::named(new ToolBarPanel(parent), "PL_ToolBar");
    ORV_CONTROL(SB_ReloadMailList, speedButton(toolBar, 4));
    ORV_CONTROL(SB_SaveToContact, speedButton(toolBar, 75));
    SB_SaveToContact->setIcon(MailIcons::saveGlyph());
    // Stays disabled until updateSaveEnabled finds a subject and a selected mail.
    SB_SaveToContact->setEnabled(false);
    ORV_CONTROL(PL_Subject, new SubjectPanel(toolBar));
    // The bar positions the panel itself in resizeEvent.
    toolBar->subject = PL_Subject;
    return toolBar;
}

QWidget *TFM_MailImportMain::buildMessageArea(QWidget *parent)
{
    buildPages(parent);
    ORV_CONTROL(FR_MailBody, new TFR_MailBody(parent));
    auto *splitter = Orv::named(new QSplitter(Qt::Vertical, parent), "ST_Main");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(PC_Main);
    splitter->addWidget(FR_MailBody);
    PC_Main->setMinimumHeight(150);
    FR_MailBody->setMinimumHeight(150);
    // Starts with 201 px for the lists and 236 px for the body. The stretch factors give any extra
    // height to the body only.
    splitter->setSizes({201, 236});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

void TFM_MailImportMain::buildPages(QWidget *parent)
{
    // Both pages share one markup style and icon list.
    const ListMarkup::Style markup = ListMarkup::mainWindowStyle(font(), MailIcons::listIcons());
    ORV_CONTROL(PC_Main, new QTabWidget(parent));
    const ListPage inbox = listPage(tr("Třídit doručené e-mailové zprávy"), markup);
    Orv::named(inbox.page, "TS_Inbox");
    Orv::named(inbox.sortLabel, "LB_InboxSortMode");
    ORV_CONTROL(CB_InboxSortMode, inbox.sortCombo);
    ORV_CONTROL(LX_Inbox, inbox.list);
    // Tab 0 is the inbox and tab 1 the outbox; activeList relies on this order.
    PC_Main->addTab(inbox.page, tr("&Doručená pošta "));
    const ListPage outbox = listPage(tr("Třídit odeslané e-mailové zprávy"), markup);
    Orv::named(outbox.page, "TS_OutBox");
    Orv::named(outbox.sortLabel, "LB_OutboxSortMode");
    ORV_CONTROL(CB_OutboxSortMode, outbox.sortCombo);
    ORV_CONTROL(LX_Outbox, outbox.list);
    PC_Main->addTab(outbox.page, tr("&Odeslaná pošta "));
}

QWidget *TFM_MailImportMain::buildStatusBar(QWidget *parent)
{
    auto *statusBar = Orv::named(new QWidget(parent), "PL_StatusBar");
    statusBar->setFixedHeight(22);
    auto *layout = new QHBoxLayout(statusBar);
    layout->setContentsMargins(4, 0, 0, 0);
    ORV_CONTROL(LB_StatusBarInfo, new QLabel(statusBar));
    ORV_CONTROL(PB_ProgressBar, new TorvProgress(statusBar));
    PB_ProgressBar->setFixedSize(122, 20);
    layout->addWidget(LB_StatusBarInfo, 1);
    layout->addWidget(PB_ProgressBar);
    // Started in the constructor and OnFinish, stopped in OnStart and the destructor.
    ORV_CONTROL(TR_Main, new QTimer(this));
    TR_Main->setInterval(500);
    return statusBar;
}

void TFM_MailImportMain::buildMenu()
{
    QMenu *actions = menuBar()->addMenu(tr("Akce"));
    ORV_CONTROL(MI_Reload, actions->addAction(tr("&Načíst seznam e-mailů")));
    MI_Reload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ORV_CONTROL(MI_Save, actions->addAction(tr("&Uložit e-mail do Velmora")));
    MI_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MI_Save->setEnabled(false);
    actions->addSeparator();
    ORV_CONTROL(MI_Exit, actions->addAction(tr("U&končit program")));
    MI_Exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    QMenu *settingsMenu = menuBar()->addMenu(tr("Nastavení"));
    ORV_CONTROL(MI_Settings, settingsMenu->addAction(tr("&Nastavení")));
    MI_Settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu *help = menuBar()->addMenu(tr("Nápověda"));
    ORV_CONTROL(MI_About, help->addAction(tr("&O programu")));
}

void TFM_MailImportMain::applySettings()
{
    Mail::TOrvMailGlobalSettings &settings = Mail::TOrvMailGlobalSettings::instance();
    // Sort modes outside the six known ones sort by date, newest first, and are stored so.
    const auto initSort = [](QComboBox *combo, int &mode) {
        if (mode < 0 || mode >= combo->count())
            mode = Mail::TOrvMailListOrder::DefaultMode;
        combo->setCurrentIndex(mode);
    };
    // Runs before connectCommands, so setting the combo indices here triggers no SortChanged.
    initSort(CB_InboxSortMode, settings.InboxSortMode);
    initSort(CB_OutboxSortMode, settings.OutboxSortMode);
    if (settings.AlwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // When set, the first TimerTick that sees a new profile path starts with Everything instead of
    // Reload, then clears the flag.
    m_pendingDownload = settings.DownloadAfterStart;
}

void TFM_MailImportMain::connectManager()
{
    // The manager decides when the settings dialog appears; the window only supplies how to show
    // it and returns Run()'s result.
    m_manager->setSettingsDialog([this](const QList<Mail::TOrvMailClient *> &clients) {
        TFM_OrvMailSettings dialog(clients, Mail::TOrvMailGlobalSettings::instance(), this);
        return dialog.Run();
    });
    connect(m_manager.get(), &Mail::TOrvMailManager::started, this, [this] { Orv::guarded([this] { OnStart(); }); });
    connect(m_manager.get(), &Mail::TOrvMailManager::finished, this, [this] { Orv::guarded([this] { OnFinish(); }); });
    // Status text goes straight to the label, without guarded.
    connect(m_manager.get(), &Mail::TOrvMailManager::statusChanged, this, &TFM_MailImportMain::OnStatus);
}

void TFM_MailImportMain::connectCommands()
{
    // Turns a member function pointer into a slot that calls it on this inside Orv::guarded.
    const auto command = [this](auto member) {
        return [this, member] { Orv::guarded([this, member] { (this->*member)(); }); };
    };
    connect(SB_ReloadMailList, &QToolButton::clicked, this, command(&TFM_MailImportMain::ReloadMailList));
    connect(MI_Reload, &QAction::triggered, this, command(&TFM_MailImportMain::ReloadMailList));
    connect(SB_SaveToContact, &QToolButton::clicked, this, command(&TFM_MailImportMain::SaveToContact));
    connect(MI_Save, &QAction::triggered, this, command(&TFM_MailImportMain::SaveToContact));
    connect(MI_Settings, &QAction::triggered, this, command(&TFM_MailImportMain::ShowSettings));
    connect(MI_Exit, &QAction::triggered, qApp, &QApplication::quit);
    connect(MI_About, &QAction::triggered, this,
            [] { Orv::showMessage(tr("O programu"), caption(), Orv::MsgIcon::Program); });
    for (TOrvListBox *list : {LX_Inbox, LX_Outbox}) {
        // Both lists report selection changes, including when OnStart clears them. Only the
        // visible list's changes reach ListClick, so a hidden list can't redraw the body for the
        // wrong page.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            if (list == activeList())
                Orv::guarded([this] { ListClick(); });
        });
        connect(list, &QListWidget::itemDoubleClicked, this, command(&TFM_MailImportMain::ListDoubleClick));
    }
    // Switching tabs shows the other list's selection in the body and re-checks the save commands.
    connect(PC_Main, &QTabWidget::currentChanged, this, command(&TFM_MailImportMain::ListClick));
    connect(CB_InboxSortMode, &QComboBox::currentIndexChanged, this,
            [this] { Orv::guarded([this] { SortChanged(true); }); });
    connect(CB_OutboxSortMode, &QComboBox::currentIndexChanged, this,
            [this] { Orv::guarded([this] { SortChanged(false); }); });
    connect(FR_MailBody, &TFR_MailBody::subjectActivated, this,
            [](int kind, int cpc, int c) { Mail::MailHostMessages::sendOpenSubject(kind, cpc, c); });
    connect(TR_Main, &QTimer::timeout, this, command(&TFM_MailImportMain::TimerTick));
}

void TFM_MailImportMain::listenForHost()
{
    m_messageWindow = new Ipc::MessageWindow(this);
    // A failed listen is only logged; the window keeps working.
    if (!m_messageWindow->listen(Mail::MailHostMessages::mainWindowClass()))
        qCWarning(lcMain) << "not listening for window messages:" << m_messageWindow->errorString();
    connect(m_messageWindow, &Ipc::MessageWindow::messageReceived, this, [this](const Ipc::WindowMessage &message) {
        // Only bring-to-front messages are handled; others are ignored.
        if (message.msg == Host::MsgBringToFront)
            bringToFront();
    });
}

TOrvListBox *TFM_MailImportMain::activeList() const
{
    // Any index other than 1, including -1 for no tab, maps to the inbox.
    return PC_Main->currentIndex() == 1 ? LX_Outbox : LX_Inbox;
}

void TFM_MailImportMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first showing only: a dialog closing later must not move the window back.
    m_geometry.restore();
}

void TFM_MailImportMain::TimerTick()
{
    // A load in progress skips the tick. Only OnFinish restarts the timer, and ticks called
    // directly also return here.
    if (m_inTick || m_manager->IsRunning())
        return;
    // Start() may ask a question; its event loop must not run this tick again meanwhile.
    m_inTick = true;
    const auto done = qScopeGuard([this] { m_inTick = false; });

    // Captured before any Start below, so the label shows the status from before this tick's load.
    const Mail::TOrvMailManagerStatus status = m_manager->Status();
    const QString oldPath = m_context.profilePath;
    m_context = Host::ContactInfo::read();
    // The database is reopened and a load started only when the host's profile path changes. If
    // the load is running afterwards, the subject and button updates are left to a later tick.
    if (m_context.profilePath != oldPath) {
        m_manager->OpenDatabase(m_context.profilePath);
        if (m_pendingDownload) {
            m_pendingDownload = false;
            m_manager->Start(Mail::TOrvMailManager::Everything);
        } else {
            m_manager->Start(Mail::TOrvMailManager::Reload);
        }
        if (m_manager->IsRunning())
            return;
    }
    // The panel's tool tip doubles as the last shown name, so the save button's tool tip and a
    // repaint change only when the host's subject name changes.
    if (m_context.subjectName != PL_Subject->toolTip()) {
        SB_SaveToContact->setToolTip(tr("Uložit vybranný e-mail k subjektu: ") + m_context.subjectName);
        PL_Subject->setToolTip(m_context.subjectName);
        PL_Subject->update();
    }
    updateSaveEnabled();
    LB_StatusBarInfo->setText(status.text);
}

void TFM_MailImportMain::updateSaveEnabled()
{
    // Saving needs a firm or person open in the host and a message selected on the
    // visible page: anything else would store nothing (and hiding would lose the entry).
    const TOrvListBox *list = activeList();
    const bool enabled = m_context.hasSubject() && !m_manager->IsRunning() && list->count() > 0
                         && MailLists::selectedMail(*list);
    SB_SaveToContact->setEnabled(enabled);
    MI_Save->setEnabled(enabled);
}

void TFM_MailImportMain::FillLists()
{
    const Mail::TOrvMailGlobalSettings &settings = Mail::TOrvMailGlobalSettings::instance();
    // The manager returns both lists sorted by the stored modes. fill keeps each list's selection
    // when the same mail pointer is still present.
    const Mail::TOrvMailManager::Lists lists = m_manager->FillLists(settings.InboxSortMode, settings.OutboxSortMode);
    MailLists::fill(*LX_Inbox, lists.inbox);
    MailLists::fill(*LX_Outbox, lists.outbox);
}

// Details load lazily on first view. A mail not yet LoadedAll is fetched under the busy cursor,
// which the scope guard restores even if LoadDetail throws.
void TFM_MailImportMain::ListClick()
{
    const Mail::TOrvMailPtr mail = MailLists::selectedMail(*activeList());
    if (!mail) {
        FR_MailBody->showEmpty();
        updateSaveEnabled();
        return;
    }
    if (mail->Loaded() != Mail::TOrvMail::LoadedAll) {
        setBusyCursor(true);
        const auto restore = qScopeGuard([this] { setBusyCursor(false); });
        m_manager->LoadDetail(*mail, false);
        // The stored mark may have changed with the database state.
        if (QListWidgetItem *item = activeList()->currentItem())
            item->setText(MailLists::listLine(*mail));
    }
    // Linked firms and persons are joined into one text with a CRLF between them.
    FR_MailBody->Show(mail->Body(), mail->IsPlain(),
                      mail->LinkedFirms() + QStringLiteral("\r\n") + mail->LinkedPersons(), mail->Attachments());
    updateSaveEnabled();
}

void TFM_MailImportMain::ListDoubleClick()
{
    // Nothing happens without a selected mail.
    if (const Mail::TOrvMailPtr mail = MailLists::selectedMail(*activeList()))
        m_manager->SaveAddress(*mail);
}

// Rereads the contact info instead of trusting the last tick, since the host's subject may have
// changed since then. With no mail, no subject or a load running, it only refreshes the enabled
// state. A failed save leaves the list untouched.
void TFM_MailImportMain::SaveToContact()
{
    TOrvListBox *list = activeList();
    const Mail::TOrvMailPtr mail = MailLists::selectedMail(*list);
    m_context = Host::ContactInfo::read();
    if (!mail || !m_context.hasSubject() || m_manager->IsRunning()) {
        updateSaveEnabled();
        return;
    }
    const Mail::TOrvMailSaver::Result result = m_manager->SaveMessage(*mail, FR_MailBody->tickedAttachmentPositions());
    if (!result.saved)
        return;
    const int row = list->currentRow();
    if (Mail::TOrvMailGlobalSettings::instance().HideMailAfterImport) {
        // takeItem hands the item to the caller, so it must be deleted here. The following row is
        // selected, or the new last one. For example, saving row 2 of 5 selects row 2, the mail
        // that followed it, and saving row 4 of 5 selects row 3.
        delete list->takeItem(row);
        if (list->count() > 0)
            list->setCurrentRow(qMin(row, list->count() - 1));
    } else if (QListWidgetItem *item = list->item(row)) {
        // Redrawing the line updates the stored mark.
        item->setText(MailLists::listLine(*mail));
    }
    // Shows the body for whatever is selected now and re-checks the save commands.
    ListClick();
}

void TFM_MailImportMain::ReloadMailList()
{
    // The same command stops a running load; setReloadLook shows the stop glyph while one runs.
    if (m_manager->IsRunning())
        m_manager->StopAll();
    else
        m_manager->Start(Mail::TOrvMailManager::Everything);
}

void TFM_MailImportMain::ShowSettings()
{
    // Changing window flags hides the window, so show() follows each change. Stay-on-top is
    // dropped while the dialog runs and restored afterwards.
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    m_manager->RunSettingsDialog();
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
}

void TFM_MailImportMain::SortChanged(bool inbox)
{
    Mail::TOrvMailGlobalSettings &settings = Mail::TOrvMailGlobalSettings::instance();
    int &mode = inbox ? settings.InboxSortMode : settings.OutboxSortMode;
    const int index = (inbox ? CB_InboxSortMode : CB_OutboxSortMode)->currentIndex();
    // Index -1 (an empty combo) and an unchanged mode do nothing. Otherwise the new mode is saved
    // at once and both lists are refilled.
    if (index < 0 || index == mode)
        return;
    mode = index;
    Mail::TOrvMailCustomSettings::Save(settings);
    FillLists();
}

void TFM_MailImportMain::OnStart()
{
    // The timer stops so TimerTick can't run during the load. The lists are cleared, and the save
    // commands stay disabled until a tick after OnFinish.
    TR_Main->stop();
    LX_Inbox->clear();
    LX_Outbox->clear();
    SB_SaveToContact->setEnabled(false);
    MI_Save->setEnabled(false);
    MI_Reload->setEnabled(false);
    MI_Settings->setEnabled(false);
    // A new order would refill the lists from the messages the worker is writing.
    CB_InboxSortMode->setEnabled(false);
    CB_OutboxSortMode->setEnabled(false);
    FR_MailBody->showEmpty();
    setReloadLook(true);
    PB_ProgressBar->start(QRect(QPoint(1, 1), QPoint(119, 17)));
    setBusyCursor(true);
}

void TFM_MailImportMain::OnFinish()
{
    // The lists are refilled before the controls are unlocked, and the timer restarts last.
    FillLists();
    PB_ProgressBar->stop();
    MI_Reload->setEnabled(true);
    MI_Settings->setEnabled(true);
    CB_InboxSortMode->setEnabled(true);
    CB_OutboxSortMode->setEnabled(true);
    setReloadLook(false);
    TR_Main->start();
    setBusyCursor(false);
    LB_StatusBarInfo->setText(m_manager->Status().text);
}

void TFM_MailImportMain::OnStatus(const QString &text)
{
    LB_StatusBarInfo->setText(text);
}

void TFM_MailImportMain::setReloadLook(bool stop)
{
    const QList<QPixmap> glyphs = MailIcons::reloadGlyphs();
    // Glyph 0 is the stop picture, glyph 1 the load picture.
    SB_ReloadMailList->setIcon(glyphs.at(stop ? 0 : 1));
    SB_ReloadMailList->setToolTip(stop ? tr("Zastavit načítaní e-mailových zpráv")
                                       : tr("Načíst seznam e-mailových zpráv z poštovního klienta"));
}

void TFM_MailImportMain::setBusyCursor(bool busy)
{
    // Tracks its own state so override cursors are pushed and popped in pairs. ListClick, OnStart,
    // OnFinish and the destructor call it independently, and a second push would need a second
    // restore.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFM_MailImportMain::bringToFront()
{
    // A minimized window is restored first, then raised and activated.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace MailUi
