/*
 * Plain-text editor that paints its own viewport while the shared background picture is set and
 * the editor lacks focus. It then draws the picture, and over it the whole text word-wrapped 4
 * pixels inside the viewport. Focus changes repaint the viewport, so the editor switches between
 * this view and the normal editor.
 */
#include "visual/TMemo95.h"

#include "visual/PaintHelpers.h"
#include "visual/TBackgroundPicture.h"
#include "visual/TextLayout.h"

#include <QPainter>

namespace Visual {

using Visual::TextFlag;

TMemo95::TMemo95(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TMemo95::paintEvent(QPaintEvent *event)
{
    const TBackgroundPicture &background = TBackgroundPicture::instance();
    // With focus, or with no picture set, the normal editor painting is used.
    if (!background.isSet() || hasFocus()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    Visual::DrawBitmap(painter, background.picture(), viewport()->rect(), true);
    painter.setPen(palette().color(QPalette::Text));
    Visual::drawText(painter, viewport()->rect().adjusted(4, 4, -4, -4), toPlainText(),
                     TextFlag::WordBreak | TextFlag::NoPrefix | TextFlag::ExpandTabs);
}

void TMemo95::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // The viewport must be repainted by hand, since the chosen painting path depends on focus.
    viewport()->update();
}

void TMemo95::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

} // namespace Visual
