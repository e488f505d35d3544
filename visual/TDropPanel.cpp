/*
 * A panel that collapses to its 18-pixel bar and grows back to the height it had before.
 * setExpanded resizes the panel, and arrange fits the hosted control under the bar, shown only
 * while expanded. paintEvent draws the bar, and a left click on the bar toggles the state.
 */
#include "visual/TDropPanel.h"

#include "visual/Look.h"
#include "visual/PaintHelpers.h"
#include "visual/TextLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace Visual {

using Visual::TextFlag;

TDropPanel::TDropPanel(QWidget *parent)
    : QWidget(parent)
{
    setFont(Visual::defaultFont());
    resize(100, 100);
}

void TDropPanel::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // The height is remembered only when collapsing, so expanding restores it. Before the first
    // collapse it is the default of 100.
    if (!expanded)
        m_expandedHeight = height();
    m_expanded = expanded;
    resize(width(), expanded ? m_expandedHeight : BarHeight);
    arrange();
    emit expandedChanged(expanded);
}

void TDropPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TDropPanel::setCaptionOffset(int offset)
{
    m_captionOffset = offset;
    update();
}

void TDropPanel::setShowButton(bool show)
{
    m_showButton = show;
    update();
}

void TDropPanel::setButtonWidth(int width)
{
    m_buttonWidth = width;
    update();
}

void TDropPanel::setControl(QWidget *control)
{
    m_control = control;
    // Reparenting lets the panel place the control. The QPointer clears itself if the control is
    // destroyed.
    if (control)
        control->setParent(this);
    arrange();
}

void TDropPanel::setButtonColor(TColor color)
{
    m_buttonColor = color;
    update();
}

void TDropPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Visual::DrawThemedBkg(this, painter, false);
    const QRect bar(0, 0, width(), BarHeight);
    painter.fillRect(bar, Visual::vcl(m_buttonColor));
    Visual::drawEdge(painter, bar, TEdgeType::etRaised);
    if (m_showButton) {
        painter.setPen(Visual::vcl(clBtnText));
        Visual::drawText(painter, QRect(2, 0, m_buttonWidth, BarHeight),
                         m_expanded ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"),
                         TextFlag::HCenter | TextFlag::VCenter | TextFlag::SingleLine | TextFlag::NoPrefix);
    }
    painter.setPen(Visual::vcl(clBtnText));
    Visual::drawText(painter, bar.adjusted(m_captionOffset + 2, 0, -2, 0), m_caption,
                     TextFlag::SingleLine | TextFlag::VCenter | TextFlag::EndEllipsis);
}

void TDropPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Clicks at y 18 or more, below the bar, do not toggle.
    if (event->button() == Qt::LeftButton && event->position().y() < BarHeight)
        setExpanded(!m_expanded);
}

void TDropPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TDropPanel::arrange()
{
    if (!m_control)
        return;
    // Collapsed, the height is 18, so the control gets height 0. qMax keeps a panel shorter than
    // the bar from giving a negative height.
    m_control->setGeometry(0, BarHeight, width(), qMax(0, height() - BarHeight));
    m_control->setVisible(m_expanded);
}

} // namespace Visual
