/*
 * Push button that draws its own bevel, icon and aligned text, can place itself relative to a
 * container's width, can mirror a QAction and can answer Escape as a cancel button. The style is
 * used only for the bevel and the focus frame. The icon sits at the left of the text area and the
 * text takes the rest, laid out with the same flags that sizeHint measures. The placement setters
 * only store values; nothing moves until the container calls SetPosition.
 */
#include "visual/TButton95.h"

#include "visual/Look.h"

#include <QAction>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>

namespace Visual {

using Visual::TextFlag;

namespace {
// Horizontal padding between the button edge and its content, used by both painting and the size
// hint.
constexpr int TextMargin = 6;
}

TButton95::TButton95(QWidget *parent)
    : TButton95(QString(), parent)
{
}

TButton95::TButton95(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setFont(Visual::defaultFont());
    setAutoDefault(false);
    resize(75, 25);
    // The default right margin comes from the 75-pixel width set just above, so a right-placed
    // button ends 10 pixels inside the container's right edge: for a 400-wide container, left =
    // 400 − 85 = 315.
    m_rightMargin = width() + 10;
}

void TButton95::setPicture(const QIcon &picture)
{
    setIcon(picture);
    update();
}

void TButton95::setHorAlignment(THorizontalAlignment alignment)
{
    m_horAlignment = alignment;
    update();
}

void TButton95::setVerAlignment(TVerticalAlignment alignment)
{
    m_verAlignment = alignment;
    update();
}

void TButton95::setWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    update();
}

void TButton95::setRightPos(bool rightPos)
{
    // Like the other placement setters, this only stores the value; the button moves on the next
    // SetPosition call.
    m_rightPos = rightPos;
}

void TButton95::setMinLeft(int minLeft)
{
    m_minLeft = minLeft;
}

void TButton95::setMaxLeft(int maxLeft)
{
    m_maxLeft = maxLeft;
}

void TButton95::setRightMargin(int margin)
{
    m_rightMargin = margin;
}

void TButton95::SetPosition(QWidget *sender)
{
    // minLeft is applied first and maxLeft last, so when minLeft exceeds maxLeft the result is
    // maxLeft. For example, a 300-wide container with margin 85 gives 215. The vertical position
    // is kept.
    if (m_rightPos && sender)
        move(qMin(m_maxLeft, qMax(m_minLeft, sender->width() - m_rightMargin)), y());
}

void TButton95::setAction(QAction *action)
{
    // Drops the old action's connections into this button, so its changes no longer update it.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, &TButton95::syncFromAction);
    // UniqueConnection keeps repeated setAction calls with the same action from connecting clicked
    // twice.
    connect(this, &QPushButton::clicked, action, &QAction::trigger, Qt::UniqueConnection);
    syncFromAction();
}

void TButton95::syncFromAction()
{
    // Needs m_action to be non-null; setAction connects and calls this only after its null check.
    setText(m_action->text());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    setToolTip(m_action->toolTip());
}

void TButton95::setCancel(bool cancel)
{
    if (cancel == isCancel())
        return;
    if (cancel) {
        // The shortcut is a child of the button, so it is destroyed with it; the window context
        // makes Escape work anywhere in the button's window.
        m_cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        m_cancelShortcut->setContext(Qt::WindowShortcut);
        // animateClick shows the pressed state briefly and then emits clicked, like a mouse click.
        connect(m_cancelShortcut, &QShortcut::activated, this, &QPushButton::animateClick);
    } else {
        delete m_cancelShortcut;
        m_cancelShortcut = nullptr;
    }
}

bool TButton95::isCancel() const
{
    // The shortcut's existence is the only record of the cancel state.
    return m_cancelShortcut != nullptr;
}

Visual::TextFlags TButton95::textFlags() const
{
    // Word wrap and single line exclude each other; haLeft and vaTop add no alignment flag.
    Visual::TextFlags flags = m_wordWrap ? Visual::TextFlags(TextFlag::WordBreak) : TextFlag::SingleLine;
    if (m_horAlignment == THorizontalAlignment::haCenter)
        flags |= TextFlag::HCenter;
    else if (m_horAlignment == THorizontalAlignment::haRight)
        flags |= TextFlag::Right;
    if (m_verAlignment == TVerticalAlignment::vaCenter)
        flags |= TextFlag::VCenter;
    else if (m_verAlignment == TVerticalAlignment::vaBottom)
        flags |= TextFlag::Bottom;
    return flags;
}

QSize TButton95::sizeHint() const
{
    const QSize text = Visual::textSize(fontMetrics(), this->text(), textFlags());
    // The text size plus margins (6 on each side horizontally, 4 above and below), never below 75
    // × 25: a 100 × 15 text gives 112 × 25.
    return QSize(qMax(75, text.width() + 2 * TextMargin), qMax(25, text.height() + 8));
}

void TButton95::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the bevel; text and icon are cleared here and drawn below with the
    // button's own alignment.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    QRect area = rect().adjusted(TextMargin, 4, -TextMargin, -4);
    // While pressed, the content shifts one pixel down and right.
    if (isDown())
        area.translate(1, 1);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        // The icon is centred vertically at the left edge of the content area; the text area then
        // starts 4 pixels to its right.
        const QRect iconRect(area.left(), area.top() + (area.height() - size.height()) / 2, size.width(),
                             size.height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        area.setLeft(iconRect.right() + 4);
    }
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    Visual::drawText(painter, area, text(), textFlags());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is inset 4 pixels from the button edges.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace Visual
