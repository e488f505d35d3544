/*
 * Implements the host's base OK/Cancel dialog. The constructor fills the form with a gradient
 * title bar and wires its OK, Cancel and Help signals to accept, reject and showHelp. The window
 * position is restored once, on the first show, and saved in done, which ends every accept and
 * reject. keyPressEvent routes F1 to help and lets Escape through only when EnabledEscape() allows
 * it.
 */
#include "hostapi/widgets/TFM_OrvDialog.h"

#include "hostapi/widgets/FormPosition.h"
#include "hostapi/widgets/HelpService.h"

#include "visual/TGradientTitleBar.h"

#include "base/NamedControl.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace Host {

TFM_OrvDialog::TFM_OrvDialog(QWidget *parent)
    : QDialog(parent)
    , m_geometry(this, registryPositionStore(this))
{
    buildTitleBar();
}

void TFM_OrvDialog::buildTitleBar()
{
    using Visual::TGradientTitleBar;
    ORV_CONTROL(GB_Main, new TGradientTitleBar(this));
    auto *layout = new QVBoxLayout(this);
    // Zero margins let the title bar cover the whole form.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GB_Main);
    connect(GB_Main, &TGradientTitleBar::okClicked, this, &QDialog::accept);
    connect(GB_Main, &TGradientTitleBar::cancelClicked, this, &QDialog::reject);
    connect(GB_Main, &TGradientTitleBar::helpClicked, this, &TFM_OrvDialog::showHelp);
}

void TFM_OrvDialog::done(int result)
{
    // Saved before QDialog::done hides the dialog. accept, reject, and Escape through reject all
    // arrive here.
    DoSaveToRegIni();
    QDialog::done(result);
}

void TFM_OrvDialog::DoLoadFromRegIni()
{
    m_geometry.restore();
}

void TFM_OrvDialog::DoSaveToRegIni()
{
    m_geometry.save();
}

bool TFM_OrvDialog::EnabledEscape()
{
    return true;
}

QString TFM_OrvDialog::GetHelpFile()
{
    return {};
}

void TFM_OrvDialog::showEvent(QShowEvent *event)
{
    // Loaded here and not in the constructor, where a descendant's override would not run.
    if (!m_positionLoaded) {
        // The flag is set before loading, so hiding and showing the dialog again does not restore
        // the position a second time.
        m_positionLoaded = true;
        DoLoadFromRegIni();
    }
    QDialog::showEvent(event);
}

void TFM_OrvDialog::keyPressEvent(QKeyEvent *event)
{
    // F1 is consumed here and never reaches QDialog.
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    // When EnabledEscape() is false, Escape is swallowed. Otherwise QDialog::keyPressEvent turns
    // it into reject.
    if (event->key() == Qt::Key_Escape && !EnabledEscape())
        return;
    QDialog::keyPressEvent(event);
}

void TFM_OrvDialog::showHelp()
{
    const QString helpFile = GetHelpFile();
    // The base GetHelpFile is empty, so Help does nothing until a descendant names a file. Both
    // the form name and the topic are the object name.
    if (!helpFile.isEmpty())
        CallHelpExternal(this, objectName(), objectName(), helpFile);
}

} // namespace Host
