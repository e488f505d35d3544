#pragma once

#include "visual/TOvDBGridProportions.h"

#include <QStyle>
#include <QTableView>

namespace Visual {

class TOvDBGridHeader;

// A data grid over a model whose current row is the data set's record: the mouse wheel
// moves that record, the columns can keep their proportions or give one column the rest
// of the width, a title can show a sort mark, and every drawn cell and mouse press is
// reported. The width rules run when the grid is resized and when the user releases a
// dragged column edge (not for every step of the drag). GUI thread.
class ORV_VISUAL_EXPORT TOvDBGrid : public QTableView
{
    Q_OBJECT
public:
    enum class TOvGridResizeType { grNone, grProportional, grAutoColumn };
    // The header role that holds a column's field name (the title when it has none).
    static constexpr int FieldNameRole = Qt::UserRole;

    explicit TOvDBGrid(QWidget *parent = nullptr);

    TOvGridResizeType ResizeType() const { return m_resizeType; }
    // Proportional: records every column's share of the total width as it stands now.
    void SetResizeType(TOvGridResizeType type);
    int AutoColumn() const { return m_autoColumn; }
    void SetAutoColumn(int column);
    const TOvDBGridProportions &Proportions() const { return m_proportions; }

    void PaintSortDirection(int column, bool ascending);
    // The column of the field (ignoring case), -1 when none.
    int ColumnByName(const QString &fieldName) const;
    int TotalColumnWidth() const;
    // The column under the last mouse press, -1 outside the columns.
    int MouseColumn() const { return m_mouseColumn; }
    TOvDBGridHeader *titles() const { return m_header; }

signals:
    void titleClick(int column);
    // After the platform handled the press; coordinates in the cells' area.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void afterDrawCell(QPainter *painter, int column, int row, QStyle::State state, const QRect &rect);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList fieldNames() const;
    QList<TOvGridColumn> columns() const;
    void applyWidths(const QList<int> &widths);
    void applyResizeRules();
    void columnsResizedByUser();
    void moveRecord(int steps);

    TOvDBGridHeader *m_header;
    TOvDBGridProportions m_proportions;
    TOvGridResizeType m_resizeType = TOvGridResizeType::grNone;
    int m_autoColumn = -1;
    int m_mouseColumn = -1;
    int m_wheelRest = 0;
    bool m_adjusting = false;
};

} // namespace Visual
