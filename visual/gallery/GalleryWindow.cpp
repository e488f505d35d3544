/*
 * Builds the gallery window. A list of sample names and a themes check box sit on the left, and
 * the chosen sample's widget is added to the right in the same horizontal layout. Picking a row
 * rebuilds the shown sample. Toggling the check box switches the application style and then
 * rebuilds the sample as well.
 */
#include "GalleryWindow.h"

#include "visual/Look.h"
#include "visual/TBackgroundPicture.h"

#include "base/NamedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyleFactory>
#include <QVBoxLayout>

void applyLook(bool themed)
{
    // Fusion is used for the themed look and Windows for the classic one, and the library is told
    // the same choice.
    QApplication::setStyle(QStyleFactory::create(themed ? QStringLiteral("Fusion") : QStringLiteral("Windows")));
    Visual::setThemesInUse(themed);
}

GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
    , m_samples(showcases())
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("FM_Gallery"));
    setWindowTitle(QStringLiteral("Galerie ovládacích prvků"));
    buildSampleList();
    connectCommands();
    // This runs after connectCommands, so moving from row -1 to row 0 emits currentRowChanged and
    // shows the first sample.
    LX_Samples->setCurrentRow(0);
    resize(700, 320);
}

void GalleryWindow::buildSampleList()
{
    auto *side = new QVBoxLayout;
    ORV_CONTROL(LX_Samples, new QListWidget(this));
    ORV_CONTROL(CX_Themes, new QCheckBox(QStringLiteral("Motivy"), this));
    // The box is checked before the toggled connection exists, so applyLook is not called here.
    CX_Themes->setChecked(true);
    for (const Showcase &sample : m_samples)
        LX_Samples->addItem(sample.name);
    side->addWidget(LX_Samples);
    side->addWidget(CX_Themes);
    m_layout->addLayout(side);
}

void GalleryWindow::connectCommands()
{
    connect(LX_Samples, &QListWidget::currentRowChanged, this, &GalleryWindow::showSample);
    connect(CX_Themes, &QCheckBox::toggled, this, [this](bool themed) {
        applyLook(themed);
        showSample();
    });
}

void GalleryWindow::showSample()
{
    // Deleting through the QPointer does nothing when no sample is shown or it is already gone.
    // Clearing the background stops a picture assigned by one sample from carrying over to the
    // next.
    delete m_shown;
    Visual::Background().clear();
    const int row = LX_Samples->currentRow();
    // The row is -1 when the list is empty or nothing is selected.
    if (row < 0)
        return;
    m_shown = m_samples.at(row).create();
    m_layout->addWidget(m_shown, 1);
    m_shown->show();
}
