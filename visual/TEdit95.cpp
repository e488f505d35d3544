/*
 * Paints normally while focused or when no background picture is set. Otherwise it draws the
 * picture and then the display text itself, right-aligned and word-wrapped inside a 2-pixel inset.
 */
#include "visual/TEdit95.h"

#include "visual/PaintHelpers.h"
#include "visual/TBackgroundPicture.h"
#include "visual/TextLayout.h"

#include <QPainter>

namespace Visual {

using Visual::TextFlag;

void TEdit95::paintEvent(QPaintEvent *event)
{
    const TBackgroundPicture &background = TBackgroundPicture::instance();
    if (!background.isSet() || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    Visual::DrawBitmap(painter, background.picture(), rect(), true);
    painter.setPen(palette().color(QPalette::Text));
    Visual::drawText(painter, rect().adjusted(2, 2, -2, -2), displayText(),
                     TextFlag::Right | TextFlag::WordBreak | TextFlag::NoPrefix);
}

} // namespace Visual
