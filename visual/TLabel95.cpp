/*
 * Label widget that measures and paints its caption through the shared text helpers, using the one
 * flag set from textFlags for both. Changing the caption or the accelerator setting re-registers
 * the mnemonic shortcut. Changes that affect size call fitSize, which resizes only with autoSize
 * on and no word wrap. A shortcut event moves focus to the focus control, and a disabled caption
 * is drawn twice to look etched.
 */
#include "visual/TLabel95.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>

namespace Visual {

using Visual::TextFlag;

TLabel95::TLabel95(QWidget *parent)
    : TLabel95(QString(), parent)
{
}

TLabel95::TLabel95(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setFont(Visual::defaultFont());
    updateShortcut();
    fitSize();
}

void TLabel95::setCaption(const QString &caption)
{
    // An unchanged caption returns early, so there is no shortcut re-grab, no hook call and no
    // resize.
    if (caption == m_caption)
        return;
    m_caption = caption;
    updateShortcut();
    // Hook for subclasses, called after the shortcut is updated and before the label refits.
    captionChanged();
    fitSize();
    update();
}

void TLabel95::setAlignment(THorizontalAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void TLabel95::setVerticalAlignment(TVerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    update();
}

void TLabel95::setShowEllipses(TEllipsesStyle ellipses)
{
    m_showEllipses = ellipses;
    // Any ellipsis style turns autosize off, and setting the style back to none does not turn it
    // on again.
    if (ellipses != TEllipsesStyle::esNone)
        m_autoSize = false;
    update();
}

void TLabel95::setWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    fitSize();
    update();
}

void TLabel95::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TLabel95::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitSize();
}

void TLabel95::setShowAccelChar(bool show)
{
    m_showAccelChar = show;
    updateShortcut();
    fitSize();
    update();
}

void TLabel95::setColor(TColor color)
{
    m_color = color;
    update();
}

void TLabel95::setFontColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TLabel95::setFocusControl(QWidget *control)
{
    m_focusControl = control;
}

Visual::TextFlags TLabel95::textFlags() const
{
    Visual::TextFlags flags = TextFlag::ExpandTabs;
    if (!m_showAccelChar)
        flags |= TextFlag::NoPrefix;
    if (m_alignment == THorizontalAlignment::haCenter)
        flags |= TextFlag::HCenter;
    else if (m_alignment == THorizontalAlignment::haRight)
        flags |= TextFlag::Right;
    // Vertically aligned text is one line, as only single lines can be centred or bottomed.
    if (m_verticalAlignment == TVerticalAlignment::vaCenter)
        flags |= TextFlag::SingleLine | TextFlag::VCenter;
    else if (m_verticalAlignment == TVerticalAlignment::vaBottom)
        flags |= TextFlag::SingleLine | TextFlag::Bottom;
    else if (m_wordWrap)
        flags |= TextFlag::WordBreak;
    // Ellipsis flags are added on top of whatever alignment and wrap flags were chosen above.
    if (m_showEllipses == TEllipsesStyle::esEnd)
        flags |= TextFlag::EndEllipsis;
    else if (m_showEllipses == TEllipsesStyle::esPath)
        flags |= TextFlag::PathEllipsis;
    return flags;
}

QSize TLabel95::sizeHint() const
{
    // Without wrap the width limit is 1 << 20, in effect unbounded, so the hint is the caption's
    // natural size; with wrap the current width bounds the lines.
    return Visual::textSize(fontMetrics(), m_caption, textFlags(), m_wordWrap ? width() : 1 << 20);
}

void TLabel95::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), Visual::vcl(m_color));
    painter.setFont(font());
    paintText(painter);
}

void TLabel95::paintText(QPainter &painter)
{
    // A disabled caption is drawn first in the highlight colour 1 pixel down and right, then in
    // grey on top of it.
    if (isEnabled()) {
        drawCaption(painter, {}, Visual::vcl(m_fontColor));
    } else {
        drawCaption(painter, {1, 1}, Visual::vcl(clBtnHighlight));
        drawCaption(painter, {}, Visual::vcl(clGrayText));
    }
}

void TLabel95::drawCaption(QPainter &painter, const QPoint &offset, const QColor &color) const
{
    painter.setPen(color);
    Visual::drawText(painter, rect().translated(offset), m_caption, textFlags());
}

void TLabel95::captionChanged() {}

bool TLabel95::event(QEvent *event)
{
    // A mnemonic shortcut hands focus to the focus control. QPointer makes a destroyed control
    // read as null, and the event then goes to QWidget.
    if (event->type() == QEvent::Shortcut && m_focusControl) {
        m_focusControl->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::event(event);
}

void TLabel95::changeEvent(QEvent *event)
{
    // A new font changes the text size, so the label refits.
    if (event->type() == QEvent::FontChange)
        fitSize();
    QWidget::changeEvent(event);
}

void TLabel95::updateShortcut()
{
    // The previous id is released first, so each label holds at most one mnemonic.
    if (m_shortcutId)
        releaseShortcut(m_shortcutId);
    m_shortcutId = 0;
    // QKeySequence::mnemonic gives Alt plus the letter after an "&", so "&File" gives Alt+F;
    // without an "&" the sequence is empty and nothing is grabbed.
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_caption);
    if (m_showAccelChar && !mnemonic.isEmpty())
        m_shortcutId = grabShortcut(mnemonic);
}

void TLabel95::fitSize()
{
    // With word wrap the hint depends on the current width, so resizing is skipped.
    if (m_autoSize && !m_wordWrap)
        resize(sizeHint());
}

} // namespace Visual
