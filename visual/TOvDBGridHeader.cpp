/*
 * Turns the header's many step-by-step sectionResized signals into one userResized per mouse
 * gesture, and paints the sort triangle over the styled title. A press starts tracking and clears
 * the flag. Any resize while tracking sets the flag. The release resets both and emits once if the
 * flag was set. The grid sets the sort mark state, and painting adds the triangle after the base
 * section is drawn.
 */
#include "visual/TOvDBGridHeader.h"

#include "visual/TOvDBGridProportions.h"

#include <QMouseEvent>
#include <QPainter>

namespace Visual {

TOvDBGridHeader::TOvDBGridHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    // The width rules never make a column narrower than this; the user cannot either.
    setMinimumSectionSize(TOvDBGridProportions::MinColumnWidth);
    // Resizes made while no gesture is tracked, such as applyWidths after the release, leave the
    // flag alone.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (m_tracking)
            m_resized = true;
    });
}

void TOvDBGridHeader::setSortMark(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
    // Repaints the whole viewport because both the old and the new mark columns change.
    viewport()->update();
}

QPolygon TOvDBGridHeader::sortMarkTriangle(const QRect &title, bool ascending)
{
    // Example: a title from x 0 to 99 gives left 80, right 87 and middle 84. For a title from 0 to
    // 9, left stays at 0. The triangle is 4 pixels tall around the vertical centre.
    const int left = qMax(title.left(), title.right() + 1 - SortMarkRightOffset);
    const int right = left + SortMarkWidth - 1;
    const int middle = left + SortMarkWidth / 2;
    const int top = title.center().y() - SortMarkWidth / 4;
    const int bottom = top + SortMarkWidth / 2;
    if (ascending)
        return QPolygon({QPoint(middle, top), QPoint(right, bottom), QPoint(left, bottom)});
    return QPolygon({QPoint(left, top), QPoint(right, top), QPoint(middle, bottom)});
}

void TOvDBGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // save and restore keep the base painting's pen and brush from leaking into the triangle.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_sortColumn)
        return;
    // A raised triangle: the light edge where light falls (upper left), the dark one opposite.
    const QPolygon triangle = sortMarkTriangle(rect, m_sortAscending);
    const QPalette &colours = palette();
    painter->save();
    painter->setPen(colours.color(QPalette::Light));
    painter->drawLine(triangle.point(0), triangle.point(2));
    painter->setPen(colours.color(QPalette::Dark));
    painter->drawLine(triangle.point(0), triangle.point(1));
    painter->setPen(m_sortAscending ? colours.color(QPalette::Light) : colours.color(QPalette::Dark));
    painter->drawLine(triangle.point(1), triangle.point(2));
    painter->restore();
}

void TOvDBGridHeader::mousePressEvent(QMouseEvent *event)
{
    m_tracking = true;
    m_resized = false;
    QHeaderView::mousePressEvent(event);
}

void TOvDBGridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Arms tracking again without clearing m_resized, so a resize made during the double click is
    // reported on its release.
    m_tracking = true;
    QHeaderView::mouseDoubleClickEvent(event);
}

void TOvDBGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first so that the last step of the drag is counted before the flag is
    // read.
    QHeaderView::mouseReleaseEvent(event);
    const bool resized = m_resized;
    // Both flags are reset before emitting, so a handler that resizes columns cannot trigger a
    // second report.
    m_tracking = false;
    m_resized = false;
    if (resized)
        emit userResized();
}

} // namespace Visual
