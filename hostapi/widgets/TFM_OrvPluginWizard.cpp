/*
 * Implements the base plug-in wizard. The constructor builds the wizard frame with five pages
 * whose tabs are hidden, a data-source label and a progress page, then wires the wizard buttons
 * and the operator's callbacks. Execute sets the data source, restores the position and shows the
 * about page. Next and Prev move between pages only while the operator is idle. Arriving at the
 * progress page runs the operator inside the Next handler. AfterRun then disables Pause and Prev,
 * reports a cancellation and moves to the work page. Cancel and closing the window during a run
 * only pause it.
 */
#include "hostapi/widgets/TFM_OrvPluginWizard.h"

#include "hostapi/widgets/FormPosition.h"
#include "hostapi/widgets/HelpService.h"
#include "hostapi/HostTexts.h"
#include "hostapi/TExternalContactModul.h"
#include "hostapi/TProfileManager.h"

#include "visual/TButton95.h"
#include "visual/TPageControl98.h"
#include "visual/TTabSheet98.h"
#include "visual/TWizard.h"

#include "base/Guarded.h"
#include "base/MessageService.h"
#include "base/NamedControl.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Host {

namespace {

// Wizard pages have no tabs: the wizard's buttons move between them.
Visual::TTabSheet98 *addPage(Visual::TPageControl98 *pages)
{
    auto *page = new Visual::TTabSheet98(pages);
    page->SetTabVisible(false);
    return page;
}

} // namespace

TFM_OrvPluginWizard::TFM_OrvPluginWizard(TExternalContactModul *module, QWidget *parent)
    : QDialog(parent)
    , PW_PluginWalker(PS_PluginSelector)
    , PO_PluginOperator(PW_PluginWalker)
    , m_module(module)
    , m_geometry(this, registryPositionStore(this))
{
    // The order matters: buildPages creates TS_DataSource and TS_Progress, which the next two
    // builders fill, and connectCommands needs WZ_Wizard and BT_Pause to exist already.
    buildPages();
    buildDataSourcePage();
    buildProgressPage();
    connectCommands();
}

void TFM_OrvPluginWizard::buildPages()
{
    ORV_CONTROL(WZ_Wizard, new Visual::TWizard(this));
    ORV_CONTROL(PC_Wizard, new Visual::TPageControl98(WZ_Wizard));
    // The order in which pages are added is the order Next walks: About, DataSource, Filter,
    // Progress, Work, at indexes 0 to 4.
    ORV_CONTROL(TS_About, addPage(PC_Wizard));
    ORV_CONTROL(TS_DataSource, addPage(PC_Wizard));
    ORV_CONTROL(TS_Filter, addPage(PC_Wizard));
    ORV_CONTROL(TS_Progress, addPage(PC_Wizard));
    ORV_CONTROL(TS_Work, addPage(PC_Wizard));
    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(WZ_Wizard);
    auto *wizardLayout = new QVBoxLayout(WZ_Wizard);
    wizardLayout->addWidget(PC_Wizard);
}

void TFM_OrvPluginWizard::buildDataSourcePage()
{
    ORV_CONTROL(LB_DataSource, new QLabel(TS_DataSource));
    LB_DataSource->setWordWrap(true);
    auto *layout = new QVBoxLayout(TS_DataSource);
    layout->addWidget(LB_DataSource);
    layout->addStretch();
}

void TFM_OrvPluginWizard::buildProgressPage()
{
    ORV_CONTROL(PB_Progress, new QProgressBar(TS_Progress));
    ORV_CONTROL(BT_Pause, new QPushButton(tr("&Přerušit"), TS_Progress));
    // Pause stays disabled until RunPlugin enables it, and EndPlugin disables it again.
    BT_Pause->setEnabled(false);
    auto *layout = new QVBoxLayout(TS_Progress);
    layout->addWidget(PB_Progress);
    layout->addWidget(BT_Pause, 0, Qt::AlignRight);
    layout->addStretch();
}

void TFM_OrvPluginWizard::connectCommands()
{
    using Visual::TWizard;
    connect(WZ_Wizard, &TWizard::nextClicked, this, [this] { Orv::guarded([this] { NextPressed(); }); });
    connect(WZ_Wizard, &TWizard::prevClicked, this, [this] { Orv::guarded([this] { PrevPressed(); }); });
    // Goes to the overridden reject, so Cancel during a run pauses it instead of closing the form.
    connect(WZ_Wizard, &TWizard::cancelClicked, this, &TFM_OrvPluginWizard::reject);
    connect(WZ_Wizard, &TWizard::helpClicked, this, &TFM_OrvPluginWizard::showHelp);
    // Pause only asks the operator to pause. The question to the user comes back through OnPause,
    // which is askToCancel.
    connect(BT_Pause, &QPushButton::clicked, this, [this] { PO_PluginOperator.Pause(); });

    // continueRun is passed by reference, so the user's answer decides whether the operator goes
    // on.
    PO_PluginOperator.OnPause = [this](bool &continueRun) { askToCancel(continueRun); };
    PO_PluginOperator.AfterRun = [this](bool cancelled) { EndPlugin(cancelled); };
}

TFM_OrvPluginWizard::~TFM_OrvPluginWizard() = default;

bool TFM_OrvPluginWizard::Execute()
{
    // The data source is set first, so the label is filled before the form is shown. The position
    // is loaded here rather than in the constructor, so a descendant's DoLoadFromRegIni override
    // runs.
    GetDataSource();
    DoLoadFromRegIni();
    return Initialize();
}

QString TFM_OrvPluginWizard::GetHelpFile()
{
    return {};
}

void TFM_OrvPluginWizard::DoLoadFromRegIni()
{
    m_geometry.restore();
}

void TFM_OrvPluginWizard::DoSaveToRegIni()
{
    m_geometry.save();
}

void TFM_OrvPluginWizard::GetDataSource()
{
    // Without a module, the data source falls back to dsSelection.
    const int kind = m_module ? m_module->DataSourceKind() : int(dsSelection);
    PS_PluginSelector.setDataSourceKind(kind);
    DataSourceChanged(kind);
}

bool TFM_OrvPluginWizard::Initialize()
{
    // The selector is attached even when there is no current profile. In that case the about page
    // is still shown, but false is returned so the plug-in does not show the form.
    PS_PluginSelector.attach(PM().currentProfile());
    showPage(TS_About);
    return PM().currentProfile() != nullptr;
}

void TFM_OrvPluginWizard::Done()
{
    DoSaveToRegIni();
    // Attaching nullptr detaches the selector from the profile after the position has been saved.
    PS_PluginSelector.attach(nullptr);
}

void TFM_OrvPluginWizard::DataSourceChanged(int kind)
{
    // The label holds two lines: the data source's name, then its prompt.
    LB_DataSource->setText(TPluginSelector::dataSourceName(kind) + u'\n' + TPluginSelector::dataSourcePrompt(kind));
}

void TFM_OrvPluginWizard::SubjectChanged() {}

void TFM_OrvPluginWizard::FinishPressed()
{
    accept();
}

void TFM_OrvPluginWizard::NextPressed()
{
    // Next is refused while the operator runs, because ValidateNaviKey is false then.
    if (!ValidateNaviKey(true))
        return;
    // Example with the five base pages: on TS_Work the index is 4, so next is 5, which is not
    // below a page count of 5, and FinishPressed accepts the dialog.
    const int next = PC_Wizard->activePageIndex() + 1;
    if (next >= PC_Wizard->GetPageCount()) {
        FinishPressed();
        return;
    }
    showPage(PC_Wizard->GetPage(next));
    // The check happens after the page switch. RunPlugin returns only when the run ends, and by
    // then EndPlugin has already moved to TS_Work.
    if (PC_Wizard->activePage() == TS_Progress)
        RunPlugin();
}

void TFM_OrvPluginWizard::PrevPressed()
{
    // On the first page, index 0, Prev does nothing.
    if (ValidateNaviKey(false) && PC_Wizard->activePageIndex() > 0)
        showPage(PC_Wizard->GetPage(PC_Wizard->activePageIndex() - 1));
}

bool TFM_OrvPluginWizard::ValidateNaviKey(bool forward)
{
    // The base class ignores the direction; overrides can use it.
    Q_UNUSED(forward)
    return !PO_PluginOperator.isRunning();
}

void TFM_OrvPluginWizard::EndPluginMsg(bool cancelled)
{
    // Only a cancelled run shows a message, giving the counter and the record count at the moment
    // the run ended, for example 3 of 10.
    if (cancelled)
        Orv::showMessage(_cMsgAtention,
                         tr("Operace byla přerušena. Zpracováno záznamů: %1 z %2.")
                             .arg(PO_PluginOperator.Counter())
                             .arg(PO_PluginOperator.RecordCount()),
                         Orv::MsgIcon::Warning);
}

void TFM_OrvPluginWizard::EndPlugin(bool cancelled)
{
    BT_Pause->setEnabled(false);
    // showPage(TS_Work) below would also switch Prev off, since showPage disables it on the work
    // page.
    WZ_Wizard->prevButton()->setEnabled(false);
    EndPluginMsg(cancelled);
    showPage(TS_Work);
}

void TFM_OrvPluginWizard::RunPlugin()
{
    // The operator is marked active before the progress bar is set up. Deactivate then resets the
    // flag when Run returns or throws.
    PO_PluginOperator.SetActive(true);
    // The range is taken from RecordCount before the counter is cleared. A count of 0 gives a 0..0
    // range, which QProgressBar shows as a busy indicator.
    PB_Progress->setRange(0, PO_PluginOperator.RecordCount());
    PB_Progress->setValue(0);
    PO_PluginOperator.ClearCounter();
    BT_Pause->setEnabled(true);
    struct Deactivate
    {
        TPlugOperator &op;
        ~Deactivate() { op.SetActive(false); }
    } deactivate{PO_PluginOperator};
    PO_PluginOperator.Run();
}

void TFM_OrvPluginWizard::reject()
{
    // During a run, reject only pauses, and the dialog stays open. This also covers Cancel and
    // Escape.
    if (PO_PluginOperator.isRunning()) {
        PO_PluginOperator.Pause();
        return;
    }
    QDialog::reject();
}

void TFM_OrvPluginWizard::closeEvent(QCloseEvent *event)
{
    // The running operation's loop is on the stack of this form: the form must outlive it.
    if (PO_PluginOperator.isRunning()) {
        PO_PluginOperator.Pause();
        // The close is refused, so the form stays alive while the operator's loop runs on its
        // stack.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFM_OrvPluginWizard::showPage(Visual::TTabSheet98 *page)
{
    PC_Wizard->SetActivePage(page);
    // Prev is enabled only after the first page, and never on TS_Work.
    WZ_Wizard->prevButton()->setEnabled(PC_Wizard->activePageIndex() > 0 && page != TS_Work);
}

void TFM_OrvPluginWizard::askToCancel(bool &continueRun)
{
    // Only an explicit Yes stops the run; any other answer lets it continue.
    continueRun = Orv::showMessage(_cMsgAtention, _cPluginOperationCancel, Orv::MsgIcon::Question,
                                   Orv::MsgButtons::YesNo)
                  != Orv::MsgButton::Yes;
}

void TFM_OrvPluginWizard::showHelp()
{
    const QString helpFile = GetHelpFile();
    // The help topic is the object name of the active page.
    if (!helpFile.isEmpty())
        CallHelpExternal(this, objectName(), PC_Wizard->activePage()->objectName(), helpFile);
}

} // namespace Host
