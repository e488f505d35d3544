/*
 * Wraps a table widget so that forms get plain signals. It reports focus gained and lost and
 * resizes of the grid, and it forwards column and row size changes from the two headers; it can
 * also repaint a single cell.
 */
#include "visual/TStringGrid95.h"

#include "visual/Look.h"

#include <QHeaderView>

namespace Visual {

TStringGrid95::TStringGrid95(QWidget *parent)
    : QTableWidget(parent)
{
    setFont(Visual::defaultFont());
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TStringGrid95::columnWidthsChanged);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &TStringGrid95::rowHeightsChanged);
}

void TStringGrid95::InvalidateCell(int column, int row)
{
    // Repaints only that cell's rectangle in the viewport. The arguments come column first, while
    // the model index takes the row first.
    viewport()->update(visualRect(model()->index(row, column)));
}

void TStringGrid95::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    emit setFocusReceived();
}

void TStringGrid95::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    emit killFocusReceived();
}

void TStringGrid95::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    emit sizeChanged();
}

} // namespace Visual
