/*
 * A back panel drawn as a grey frame with its caption over the top line. The caption's mnemonic is
 * registered as a widget shortcut that moves focus on. setCaption re-registers the shortcut and
 * sets the margins from the font height so children sit below the caption. paintContents draws the
 * frame, repaints the background behind the caption to cut the line, then draws the text.
 */
#include "visual/TGroupBox95.h"

#include "visual/PaintHelpers.h"
#include "visual/TextLayout.h"

#include <QPainter>

namespace Visual {

using Visual::TextFlag;

TGroupBox95::TGroupBox95(QWidget *parent)
    : TGroupBox95(QString(), parent)
{
}

TGroupBox95::TGroupBox95(const QString &caption, QWidget *parent)
    : TBackPanel(parent)
{
    setCaption(caption);
}

void TGroupBox95::setCaption(const QString &caption)
{
    m_caption = caption;
    // The previous mnemonic is released first, so a replaced caption leaves no old key active; an
    // id of 0 means none is registered.
    if (m_shortcutId)
        releaseShortcut(m_shortcutId);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    m_shortcutId = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    const int text = fontMetrics().height();
    // The top margin is the full text height plus 2, clearing the caption that straddles the frame
    // line. The margins use the font current at this call.
    setContentsMargins(6, text + 2, 6, 6);
    update();
}

void TGroupBox95::paintContents(QPainter &painter)
{
    const int half = fontMetrics().height() / 2;
    painter.setPen(Visual::vcl(clGrayText));
    // The frame starts half a text height down so the caption is centred on the line: with a text
    // height of 14, its top edge is at y 7.
    painter.drawRect(QRect(0, half, width() - 1, height() - half - 1));
    if (m_caption.isEmpty())
        return;
    const QSize text = Visual::textSize(fontMetrics(), m_caption, TextFlag::SingleLine);
    const QRect label(8, 0, text.width() + 4, text.height());
    // Clipping to the caption rect repaints only that patch of background, erasing the frame line
    // behind the text; the width includes 2 pixels of padding on each side.
    painter.setClipRect(label);
    Visual::DrawThemedBkg(this, painter, noBackground());
    painter.setClipping(false);
    painter.setPen(Visual::vcl(isEnabled() ? clWindowText : clGrayText));
    Visual::drawText(painter, label.adjusted(2, 0, 0, 0), m_caption, TextFlag::SingleLine);
}

bool TGroupBox95::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // A shortcut event calls focusNextChild and is consumed; every other event goes to the
        // base panel.
        focusNextChild();
        return true;
    }
    return TBackPanel::event(event);
}

} // namespace Visual
