/*
 * Builds a wizard dialog from a picture column, a page control with hidden tabs and a button row,
 * and drives page navigation through actions. Each button mirrors one action, except the Next
 * button, which shows and triggers AC_Next or AC_Finish depending on the page. The navigation
 * actions run First, Back, Next and Finish under lightGuarded. Page moves go through ChangePage,
 * which activates the page, swaps the Next button's action, calls the page hooks and refreshes the
 * actions. State is loaded from the host's store on the first show and saved in done.
 */
#include "visual/TFM_LightWizard.h"

#include "visual/LightHostServices.h"
#include "visual/LightWizardStore.h"
#include "visual/Look.h"
#include "visual/TPageControl98.h"
#include "visual/TTabSheet98.h"

#include "base/FormGeometry.h"
#include "base/NamedControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Visual {

namespace {

// The store key for the welcome checkbox, shared by loadState and saveState.
const QString HideWelcomeValue = QStringLiteral("HideWelcome");

void showAction(QPushButton *button, const QAction *action)
{
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    button->setEnabled(action->isEnabled());
}

// The button copies the action's text, hint and enabled state now and again on each change, and a
// click triggers the action. Code therefore only needs to change the action.
void bindButton(QPushButton *button, QAction *action)
{
    showAction(button, action);
    QObject::connect(action, &QAction::changed, button, [button, action] { showAction(button, action); });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

// The picture a descendant has not replaced: a band in the selection colour.
QPixmap defaultPicture(const QPalette &colours)
{
    // Sized to the picture column beside the pages: 97 × (337 − 40) = 97 × 297.
    QPixmap picture(TFM_LightWizard::PictureWidth, TFM_LightWizard::FormHeight - TFM_LightWizard::ButtonPanelHeight);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, picture.height());
    band.setColorAt(0, colours.color(QPalette::Highlight));
    band.setColorAt(1, colours.color(QPalette::Highlight).darker(160));
    painter.fillRect(picture.rect(), band);
    return picture;
}

TTabSheet98 *wizardPage(TPageControl98 *pages)
{
    auto *page = new TTabSheet98(pages);
    // The tabs are hidden, so the user moves between pages with the buttons.
    page->SetTabVisible(false);
    return page;
}

} // namespace

TFM_LightWizard::TFM_LightWizard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_LightWizard"));
    // The actions must exist before connectCommands binds the buttons to them.
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildPicture());
    body->addWidget(buildPages(), 1);
    layout->addLayout(body, 1);
    layout->addWidget(buildButtons());
    connectCommands();
    resize(FormWidth, FormHeight);
    // Places the window at the default size; a stored placement replaces this on the first show.
    Orv::FormGeometry::place(this, {QRect(QPoint(), size()), false, true});
}

TFM_LightWizard::~TFM_LightWizard() = default;

void TFM_LightWizard::buildActions()
{
    const auto action = [this](const QString &text, const QString &hint) {
        auto *created = new QAction(text, this);
        created->setToolTip(hint);
        return created;
    };
    ORV_CONTROL(AC_First, action(tr("<< &Zpět"), tr("Nastavení na výchozí stránku")));
    ORV_CONTROL(AC_Back, action(tr("< &Zpět"), tr("Nastavení na předchozí stránku")));
    ORV_CONTROL(AC_Next, action(tr("&Další >"), tr("Nastavení na následující stránku")));
    ORV_CONTROL(AC_Finish, action(tr("&Dokončit"), tr("Nastavení na následující stránku")));
    ORV_CONTROL(AC_Cancel, action(tr("&Storno"), tr("Ukončení programu")));
}

QWidget *TFM_LightWizard::buildPicture()
{
    ORV_CONTROL(IM_Picture, new QLabel(this));
    IM_Picture->setFixedWidth(PictureWidth);
    IM_Picture->setScaledContents(true);
    IM_Picture->setPixmap(defaultPicture(palette()));
    return IM_Picture;
}

QWidget *TFM_LightWizard::buildPages()
{
    ORV_CONTROL(PC_Wizard, new TPageControl98(this));
    PC_Wizard->SetStyle(TPageControl98::TTabStyle::tsButtons);
    // The welcome page is created first and the finish page second, so they start at indices 0 and
    // 1, and AddPage places pages between them.
    ORV_CONTROL(TS_Welcome, wizardPage(PC_Wizard));
    ORV_CONTROL(TS_Finish, wizardPage(PC_Wizard));
    buildWelcomePage();
    buildFinishPage();
    // showEvent relies on the welcome page being active when it calls Next to skip that page.
    PC_Wizard->SetActivePage(TS_Welcome);
    return PC_Wizard;
}

void TFM_LightWizard::buildWelcomePage()
{
    ORV_CONTROL(LB_PlugName, new QLabel(TS_Welcome));
    LB_PlugName->setFont(vclFont(QStringLiteral("Arial"), 12, true));
    LB_PlugName->setWordWrap(true);
    ORV_CONTROL(LB_PlugDescription, new QLabel(TS_Welcome));
    LB_PlugDescription->setWordWrap(true);
    LB_PlugDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ORV_CONTROL(LB_PlugVersion, new QLabel(TS_Welcome));
    ORV_CONTROL(CX_HideWelcome, new QCheckBox(tr("Příště tuto stránku nezobrazovat"), TS_Welcome));
    auto *layout = new QVBoxLayout(TS_Welcome);
    layout->addWidget(LB_PlugName);
    layout->addWidget(LB_PlugDescription, 1);
    layout->addWidget(LB_PlugVersion);
    layout->addWidget(CX_HideWelcome);
}

void TFM_LightWizard::buildFinishPage()
{
    ORV_CONTROL(LB_Summary, new QLabel(tr("Souhrnné informace"), TS_Finish));
    QFont summaryFont = LB_Summary->font();
    summaryFont.setBold(true);
    LB_Summary->setFont(summaryFont);
    ORV_CONTROL(LB_Parameters, new QLabel(tr("Zadané parametry"), TS_Finish));
    ORV_CONTROL(LX_FinishInfo, new QListWidget(TS_Finish));
    ORV_CONTROL(LB_Progress, new QLabel(TS_Finish));
    ORV_CONTROL(PB_Progress, new QProgressBar(TS_Finish));
    PB_Progress->setTextVisible(false);
    auto *layout = new QVBoxLayout(TS_Finish);
    layout->addWidget(LB_Summary);
    layout->addWidget(LB_Parameters);
    layout->addWidget(LX_FinishInfo, 1);
    layout->addWidget(LB_Progress);
    layout->addWidget(PB_Progress);
}

QWidget *TFM_LightWizard::buildButtons()
{
    ORV_CONTROL(PN_Buttons, new QWidget(this));
    PN_Buttons->setFixedHeight(ButtonPanelHeight);
    ORV_CONTROL(BT_First, new QPushButton(PN_Buttons));
    ORV_CONTROL(BT_Back, new QPushButton(PN_Buttons));
    ORV_CONTROL(BT_Next, new QPushButton(PN_Buttons));
    ORV_CONTROL(BT_Cancel, new QPushButton(PN_Buttons));
    // BT_Next is the one button for both Next and Finish, and as the default button it is pressed
    // by Enter.
    BT_Next->setDefault(true);
    auto *layout = new QHBoxLayout(PN_Buttons);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addStretch();
    for (QPushButton *button : {BT_First, BT_Back, BT_Next})
        layout->addWidget(button);
    layout->addSpacing(8);
    layout->addWidget(BT_Cancel);
    return PN_Buttons;
}

void TFM_LightWizard::connectCommands()
{
    bindButton(BT_First, AC_First);
    bindButton(BT_Back, AC_Back);
    bindButton(BT_Cancel, AC_Cancel);
    for (QAction *action : {AC_Next, AC_Finish})
        connect(action, &QAction::changed, this, [this, action] {
            if (m_nextButtonAction == action)
                showAction(BT_Next, action);
        });
    // The click goes to whichever action is on the button at that moment.
    connect(BT_Next, &QPushButton::clicked, this, [this] { m_nextButtonAction->trigger(); });
    // Sets m_nextButtonAction before any click can read it.
    showNextAction(AC_Next);

    connect(AC_First, &QAction::triggered, this, [this] { lightGuarded([this] { First(); }); });
    connect(AC_Back, &QAction::triggered, this, [this] { lightGuarded([this] { Back(); }); });
    connect(AC_Next, &QAction::triggered, this, [this] { lightGuarded([this] { Next(); }); });
    connect(AC_Finish, &QAction::triggered, this, [this] { lightGuarded([this] { Finish(); }); });
    // Cancel needs no wrapper here, because reject runs CanCancel under lightGuarded.
    connect(AC_Cancel, &QAction::triggered, this, &TFM_LightWizard::Cancel);
}

void TFM_LightWizard::showNextAction(QAction *action)
{
    m_nextButtonAction = action;
    showAction(BT_Next, action);
}

TTabSheet98 *TFM_LightWizard::AddPage()
{
    TTabSheet98 *page = wizardPage(PC_Wizard);
    // Takes the finish page's current index, which places the new page just before the finish
    // page.
    page->setPageIndex(TS_Finish->pageIndex());
    return page;
}

void TFM_LightWizard::setPicture(const QPixmap &picture)
{
    IM_Picture->setPixmap(picture);
}

TTabSheet98 *TFM_LightWizard::NextPage(TTabSheet98 *page) const
{
    // Steps by page index, so the order follows the page control.
    return page ? PC_Wizard->GetPage(page->pageIndex() + 1) : nullptr;
}

TTabSheet98 *TFM_LightWizard::PrevPage(TTabSheet98 *page) const
{
    // The first page has no previous page.
    return page && page->pageIndex() > 0 ? PC_Wizard->GetPage(page->pageIndex() - 1) : nullptr;
}

void TFM_LightWizard::InitPage(TTabSheet98 *) {}

bool TFM_LightWizard::CheckNavigation(QAction *) const
{
    return true;
}

void TFM_LightWizard::LoadPageParams(TTabSheet98 *) {}

void TFM_LightWizard::SavePageParams(TTabSheet98 *) {}

bool TFM_LightWizard::Operation()
{
    return true;
}

bool TFM_LightWizard::PageChanging(TTabSheet98 *, TTabSheet98 *)
{
    return true;
}

void TFM_LightWizard::PageChanged(TTabSheet98 *) {}

void TFM_LightWizard::LoadFromRegistry(const LightWizardStore &) {}

void TFM_LightWizard::SaveToRegistry(LightWizardStore &) {}

void TFM_LightWizard::FillFinishInfoHeader() {}

bool TFM_LightWizard::CanCancel()
{
    return true;
}

bool TFM_LightWizard::ChangePage(TTabSheet98 *page)
{
    TTabSheet98 *from = PC_Wizard->activePage();
    // A null target is refused, and re-activating the current page skips PageChanging.
    if (!page || (from != page && !PageChanging(from, page)))
        return false;
    PC_Wizard->SetActivePage(page);
    // Lets the newly active page paint before the hooks below run.
    QCoreApplication::processEvents();
    // On the finish page the Next button becomes Finish; on every other page it is Next.
    showNextAction(page == TS_Finish ? AC_Finish : AC_Next);
    InitPage(page);
    PageChanged(page);
    // updateActions runs last, so CheckNavigation sees the page after InitPage and PageChanged.
    updateActions();
    return true;
}

void TFM_LightWizard::updateActions()
{
    const bool offWelcome = PC_Wizard->activePage() != TS_Welcome;
    AC_First->setEnabled(offWelcome);
    AC_Back->setEnabled(offWelcome);
    AC_Next->setEnabled(CheckNavigation(AC_Next));
    AC_Finish->setEnabled(CheckNavigation(AC_Finish));
}

void TFM_LightWizard::Next()
{
    TTabSheet98 *page = PC_Wizard->activePage();
    TTabSheet98 *next = NextPage(page);
    if (!next)
        return;
    // The current page is saved even when the change is then refused; the new page's parameters
    // load only after a change that took place.
    SavePageParams(page);
    if (ChangePage(next))
        LoadPageParams(next);
}

void TFM_LightWizard::Back()
{
    TTabSheet98 *page = PC_Wizard->activePage();
    TTabSheet98 *previous = PrevPage(page);
    if (!previous)
        return;
    SavePageParams(page);
    if (ChangePage(previous))
        LoadPageParams(previous);
}

void TFM_LightWizard::First()
{
    SavePageParams(PC_Wizard->activePage());
    // A refused move to the welcome page leaves the wizard where it was, with that page's
    // parameters saved.
    if (!ChangePage(TS_Welcome))
        return;
    // The start page is the one the wizard opens with: the welcome page unless it is hidden.
    TTabSheet98 *start = CX_HideWelcome->isChecked() ? NextPage(TS_Welcome) : TS_Welcome;
    // If the page after welcome refuses the change, the wizard stays on welcome and loads
    // welcome's parameters instead.
    if (start != TS_Welcome && !ChangePage(start))
        start = TS_Welcome;
    LoadPageParams(start);
}

void TFM_LightWizard::Finish()
{
    if (PC_Wizard->activePage() != TS_Finish)
        ChangePage(TS_Finish);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AC_First->setEnabled(false);
    AC_Back->setEnabled(false);
    AC_Finish->setEnabled(false);
    bool succeeded = false;
    {
        // An operation that throws must not leave the busy cursor or a wizard without a way back.
        const auto restore = qScopeGuard([this] {
            QApplication::restoreOverrideCursor();
            AC_First->setEnabled(true);
            AC_Back->setEnabled(true);
        });
        LX_FinishInfo->clear();
        FillFinishInfoHeader();
        // An exception from Operation leaves Finish before the success branch, so Finish stays
        // disabled and the progress display keeps its last values.
        succeeded = Operation();
    }
    if (succeeded) {
        // Success resets the bar to its minimum, clears the label and re-enables Finish so the
        // operation can run again.
        PB_Progress->setValue(PB_Progress->minimum());
        LB_Progress->clear();
        AC_Finish->setEnabled(true);
    }
}

void TFM_LightWizard::Cancel()
{
    // Goes through reject, so Cancel, the Escape key and any other rejection all ask CanCancel.
    reject();
}

void TFM_LightWizard::reject()
{
    // allowed starts false, so the dialog stays open unless CanCancel returns true.
    bool allowed = false;
    lightGuarded([&] { allowed = CanCancel(); });
    if (allowed)
        QDialog::reject();
}

void TFM_LightWizard::done(int result)
{
    // QDialog's accept and reject both reach done, so the state is saved however the dialog
    // closes.
    saveState();
    QDialog::done(result);
}

void TFM_LightWizard::AddMonitor(const QString &text)
{
    LX_FinishInfo->addItem(text);
    LX_FinishInfo->setCurrentRow(LX_FinishInfo->count() - 1);
}

void TFM_LightWizard::ShowProgress(const QString &, int max, int position)
{
    if (max >= 0)
        PB_Progress->setMaximum(max);
    if (position >= 0)
        PB_Progress->setValue(position);
    QCoreApplication::processEvents();
}

void TFM_LightWizard::ShowSmallProgress(const QString &text, int max, int position)
{
    QString label = text;
    // For example, text "Import" with max 200 and position 50 gives "Import", a space and the
    // host's counter text for 50 of 200. With either number negative, the label is the text alone.
    if (max >= 0 && position >= 0)
        label += u' ' + LightHostServices::instance().progressRecordText(position, max);
    LB_Progress->setText(label);
    ShowProgress(text, max, position);
}

void TFM_LightWizard::SetPlugFileName(const QString &file)
{
    const LightHostServices &host = LightHostServices::instance();
    LB_PlugVersion->setText(host.versionWord() + u' ' + host.fileVersion(file));
}

void TFM_LightWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_stateLoaded is set before loading, so later shows, such as after a hide, skip both the
    // state and the choice of start page.
    if (m_stateLoaded)
        return;
    m_stateLoaded = true;
    loadState();
    lightGuarded([this] {
        if (CX_HideWelcome->isChecked()) {
            // The welcome page is active at this point (set in buildPages), so Next moves to the
            // page after it.
            Next();
        } else if (ChangePage(TS_Welcome)) {
            // Activating welcome through ChangePage has already run its InitPage, PageChanged and
            // action update.
            LoadPageParams(TS_Welcome);
        }
    });
}

void TFM_LightWizard::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Acts only on the step from minimized to not minimized.
    if (!(change->oldState() & Qt::WindowMinimized) || isMinimized())
        return;
    // Restored from the task bar: the application's main window comes along, under the wizard.
    if (QWidget *owner = parentWidget()) {
        owner->window()->raise();
        owner->window()->activateWindow();
    }
    // The wizard is raised after its owner's window, so it ends up on top.
    raise();
    activateWindow();
}

void TFM_LightWizard::loadState()
{
    lightGuarded([this] {
        const std::unique_ptr<LightWizardStore> store = LightHostServices::instance().openWizardStore(objectName(),
                                                                                                      false);
        // Without a store the defaults stay: the welcome page shown and the constructor's
        // placement.
        if (!store)
            return;
        CX_HideWelcome->setChecked(store->readBool(HideWelcomeValue, false));
        if (const std::optional<Orv::FormPlacement> placement = store->readPlacement())
            Orv::FormGeometry::place(this, *placement);
        // LoadFromRegistry runs after the base values, so a descendant sees the checkbox and
        // placement already applied.
        LoadFromRegistry(*store);
    });
}

void TFM_LightWizard::saveState()
{
    lightGuarded([this] {
        const std::unique_ptr<LightWizardStore> store = LightHostServices::instance().openWizardStore(objectName(),
                                                                                                      true);
        if (!store)
            return;
        store->writeBool(HideWelcomeValue, CX_HideWelcome->isChecked());
        store->writePlacement(Orv::FormGeometry::placementOf(this));
        SaveToRegistry(*store);
        // commit comes after SaveToRegistry, so a descendant's values are written together with
        // the base ones.
        store->commit();
    });
}

} // namespace Visual
