/*
 * Panel that paints the shared background, then lets subclasses draw on top through paintContents,
 * with the widget's font already set on the painter.
 */
#include "visual/TBackPanel.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"

#include <QPainter>

namespace Visual {

TBackPanel::TBackPanel(QWidget *parent)
    : QWidget(parent)
{
    // Qt skips erasing before painting; the background call in paintEvent is what fills the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(Visual::defaultFont());
}

void TBackPanel::setNoBackground(bool noBackground)
{
    m_noBackground = noBackground;
    update();
}

void TBackPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Visual::DrawThemedBkg(this, painter, m_noBackground);
    painter.setFont(font());
    paintContents(painter);
}

void TBackPanel::paintContents(QPainter &) {}

} // namespace Visual
