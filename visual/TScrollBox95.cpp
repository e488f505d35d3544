/*
 * A frameless scroll area whose viewport painting is handed to DrawThemedBkg with the noBackground
 * setting.
 */
#include "visual/TScrollBox95.h"

#include "visual/PaintHelpers.h"

#include <QPainter>

namespace Visual {

TScrollBox95::TScrollBox95(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TScrollBox95::setNoBackground(bool noBackground)
{
    m_noBackground = noBackground;
    // The flag is read only while painting, so the viewport is repainted now.
    viewport()->update();
}

void TScrollBox95::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    Visual::DrawThemedBkg(viewport(), painter, m_noBackground);
}

} // namespace Visual
