/*
 * A panel with a painted title strip and a child contents widget below it, which can be reparented
 * into a top-level tool window and docked back. switchMode saves the docked parent and geometry
 * when floating and restores them when docking. Close and switch each first ask listeners through
 * a signal carrying a bool pointer, which a handler may clear to cancel. resizeEvent places the
 * two buttons and the contents from the title height, which follows the font size.
 */
#include "visual/TFloatPanel.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TextLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace Visual {

using Visual::TextFlag;

TFloatPanel::TFloatPanel(QWidget *parent)
    : QWidget(parent)
    , m_contents(new QWidget(this))
    , m_switchButton(new QToolButton(this))
    , m_closeButton(new QToolButton(this))
{
    setFont(Visual::defaultFont());
    m_switchButton->setAutoRaise(true);
    m_switchButton->setText(QStringLiteral("\u2197"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setText(QStringLiteral("\u00D7"));
    connect(m_switchButton, &QToolButton::clicked, this, &TFloatPanel::switchMode);
    // A handler may set *allow to false to keep the panel shown. Closing only hides the panel; it
    // is not deleted.
    connect(m_closeButton, &QToolButton::clicked, this, [this] {
        bool allow = true;
        emit beforeClose(&allow);
        if (allow)
            hide();
    });
}

void TFloatPanel::setPanelCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(caption);
    update();
}

void TFloatPanel::setPanelColor(TColor color)
{
    m_panelColor = color;
    update();
}

void TFloatPanel::setFontPanelColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TFloatPanel::setPanelTitleAlign(THorizontalAlignment alignment)
{
    m_titleAlign = alignment;
    update();
}

void TFloatPanel::setPanelFontSize(int points)
{
    m_fontSize = points;
    // Called directly with a null event because the button and contents placement depends on the
    // title height derived from the font size; resizeEvent ignores its argument.
    resizeEvent(nullptr);
    update();
}

void TFloatPanel::setAllowWindow(bool allow)
{
    m_allowWindow = allow;
    m_switchButton->setVisible(allow);
}

void TFloatPanel::setButtonsVisible(bool visible)
{
    // The switch button stays hidden while floating is disallowed, even when the buttons are asked
    // to be visible.
    m_switchButton->setVisible(visible && m_allowWindow);
    m_closeButton->setVisible(visible);
}

void TFloatPanel::switchMode()
{
    if (!m_allowWindow)
        return;
    bool allow = true;
    emit beforeSwitch(&allow);
    if (!allow)
        return;
    if (isFloating()) {
        // m_dockParent is a QPointer, so it reads null if the former parent was deleted while the
        // panel floated.
        setParent(m_dockParent, Qt::Widget);
        setGeometry(m_dockGeometry);
    } else {
        m_dockParent = parentWidget();
        m_dockGeometry = geometry();
        // The global position is taken before setParent changes the coordinate mapping, so the new
        // window opens where the docked panel was on screen.
        const QPoint global = mapToGlobal(QPoint(0, 0));
        setParent(nullptr, Qt::Tool);
        move(global);
    }
    // Needed in both directions, because setParent hides the widget.
    show();
    emit afterSwitch();
}

int TFloatPanel::titleHeight() const
{
    // At the default 10 points this is pointsToPixels(10) plus 8 pixels of room around the text.
    return Visual::pointsToPixels(m_fontSize) + 8;
}

void TFloatPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Visual::DrawThemedBkg(this, painter, false);
    const QRect title(0, 0, width(), titleHeight());
    painter.fillRect(title, Visual::vcl(m_panelColor));
    painter.setFont(Visual::vclFont(QStringLiteral("Arial"), m_fontSize, true));
    painter.setPen(Visual::vcl(m_fontColor));
    const Visual::TextFlags align = m_titleAlign == THorizontalAlignment::haCenter  ? TextFlag::HCenter
                                    : m_titleAlign == THorizontalAlignment::haRight ? TextFlag::Right
                                                                                    : TextFlag::None;
    // The right inset of 44 keeps the caption clear of the two 18-pixel buttons at width-40 and
    // width-20; long captions end in an ellipsis.
    Visual::drawText(painter, title.adjusted(4, 0, -44, 0), m_caption,
                     align | TextFlag::SingleLine | TextFlag::VCenter | TextFlag::EndEllipsis);
}

void TFloatPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a double click inside the title strip switches; the base handler is not called either
    // way.
    if (event->position().y() < titleHeight()) {
        emit dblClickCaption();
        switchMode();
    }
}

void TFloatPanel::resizeEvent(QResizeEvent *)
{
    const int title = titleHeight();
    // The buttons are 18×18 and centred vertically in the title: with a title of 24 pixels, y = 3.
    m_closeButton->setGeometry(width() - 20, (title - 18) / 2, 18, 18);
    m_switchButton->setGeometry(width() - 40, (title - 18) / 2, 18, 18);
    // qMax keeps the contents height at zero or more when the panel is shorter than its title.
    m_contents->setGeometry(0, title, width(), qMax(0, height() - title));
}

} // namespace Visual
