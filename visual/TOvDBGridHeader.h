#pragma once

#include "visual/VisualGlobal.h"

#include <QHeaderView>

namespace Visual {

// The column titles of TOvDBGrid: tells when the user has finished dragging column edges
// (once, on the mouse release, not for every step of the drag) and draws the sort mark.
// Owned by its grid; GUI thread.
class ORV_VISUAL_EXPORT TOvDBGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int SortMarkWidth = 8;
    static constexpr int SortMarkRightOffset = 20;

    explicit TOvDBGridHeader(QWidget *parent = nullptr);

    // The sort mark's column (-1: none) and direction.
    void setSortMark(int column, bool ascending);
    int sortMarkColumn() const { return m_sortColumn; }

    // The triangle in a title of rectangle `title`: 8 pixels wide, 20 pixels left of the
    // right edge but not left of the left edge, pointing up for ascending.
    static QPolygon sortMarkTriangle(const QRect &title, bool ascending);

signals:
    void userResized();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_tracking = false;
    bool m_resized = false;
};

} // namespace Visual
