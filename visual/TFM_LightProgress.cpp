/*
 * Builds a fixed-size dialog with a label above a progress bar, and ShowProgress updates both on
 * demand.
 */
#include "visual/TFM_LightProgress.h"

#include "base/NamedControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Visual {

TFM_LightProgress::TFM_LightProgress(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_LightProgress"));
    setWindowTitle(tr("Progress"));
    ORV_CONTROL(LB_Progress, new QLabel(this));
    ORV_CONTROL(PB_Progress, new QProgressBar(this));
    // The bar draws no percentage text; the label carries the wording.
    PB_Progress->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LB_Progress);
    layout->addWidget(PB_Progress);
    setFixedSize(FormWidth, FormHeight);
}

void TFM_LightProgress::ShowProgress(const QString &text, int max, int position)
{
    LB_Progress->setText(text);
    if (max >= 0)
        PB_Progress->setMaximum(max);
    if (position >= 0)
        PB_Progress->setValue(position);
    QCoreApplication::processEvents();
}

} // namespace Visual
