/*
 * Connects a table view to its own header and cell delegate, and keeps the column widths under one
 * of three rules. Width work reaches applyResizeRules from SetResizeType, SetAutoColumn,
 * resizeEvent and columnsResizedByUser. It works out a list of widths, and applyWidths pushes that
 * list to the header while m_adjusting blocks re-entry. Proportional mode keeps its shares in
 * m_proportions and takes them again whenever the column count no longer matches. Wheel deltas are
 * added up into whole notches, and each notch moves the current row.
 */
#include "visual/TOvDBGrid.h"

#include "visual/TOvDBGridHeader.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace Visual {

namespace {

// Raises the grid's after-draw-cell notification once the cell is painted.
class NotifyingDelegate : public QStyledItemDelegate
{
public:
    // Parented to the grid, so the grid's object tree deletes the delegate.
    explicit NotifyingDelegate(TOvDBGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Emitted after the base painting, so handlers draw on top of the finished cell.
        emit m_grid->afterDrawCell(painter, index.column(), index.row(), option.state, option.rect);
    }

private:
    TOvDBGrid *m_grid;
};

// One wheel notch in angleDelta units, which are eighths of a degree (15 degrees per notch).
constexpr int WheelNotch = 120;

} // namespace

TOvDBGrid::TOvDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_header(new TOvDBGridHeader(this))
{
    setHorizontalHeader(m_header);
    setItemDelegate(new NotifyingDelegate(this));
    // Whole-row, single selection fits a grid whose current row stands for one record.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's header reports no click for the release that ends a column move, so a title
    // click right after a move never arrives here.
    connect(m_header, &QHeaderView::sectionClicked, this, &TOvDBGrid::titleClick);
    connect(m_header, &TOvDBGridHeader::userResized, this, &TOvDBGrid::columnsResizedByUser);
}

void TOvDBGrid::SetResizeType(TOvGridResizeType type)
{
    m_resizeType = type;
    // Shares are taken from the widths as they stand now. Other modes drop them, so a later switch
    // to proportional takes them again.
    if (type == TOvGridResizeType::grProportional)
        m_proportions.Assign(fieldNames(), columns());
    else
        m_proportions.clear();
    applyResizeRules();
}

void TOvDBGrid::SetAutoColumn(int column)
{
    // No range check here: applyResizeRules ignores a column outside the current columns.
    m_autoColumn = column;
    applyResizeRules();
}

void TOvDBGrid::PaintSortDirection(int column, bool ascending)
{
    m_header->setSortMark(column, ascending);
}

int TOvDBGrid::ColumnByName(const QString &fieldName) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TOvDBGrid::TotalColumnWidth() const
{
    int total = 0;
    for (const TOvGridColumn &column : columns())
        if (column.visible)
            total += column.width;
    return total;
}

QStringList TOvDBGrid::fieldNames() const
{
    QStringList names;
    if (!model())
        return names;
    for (int i = 0; i < model()->columnCount(); ++i) {
        const QVariant field = model()->headerData(i, Qt::Horizontal, FieldNameRole);
        // A column whose header has no value in the field-name role falls back to its display
        // title.
        names.append(field.isValid() ? field.toString() : model()->headerData(i, Qt::Horizontal).toString());
    }
    return names;
}

QList<TOvGridColumn> TOvDBGrid::columns() const
{
    QList<TOvGridColumn> result;
    // Indexed by logical section, that is by model column, not by the order the user may have
    // dragged the columns into.
    for (int i = 0; i < m_header->count(); ++i)
        result.append({m_header->sectionSize(i), !m_header->isSectionHidden(i)});
    return result;
}

void TOvDBGrid::applyWidths(const QList<int> &widths)
{
    // Stays true until the function returns, so the sectionResized signals caused by resizeSection
    // do not run the rules again.
    const QScopedValueRollback adjusting(m_adjusting, true);
    for (int i = 0; i < widths.size(); ++i)
        if (m_header->sectionSize(i) != widths.at(i))
            m_header->resizeSection(i, widths.at(i));
}

void TOvDBGrid::applyResizeRules()
{
    // Set only while applyWidths runs; this stops the rules from calling themselves through header
    // signals.
    if (m_adjusting)
        return;
    const QList<TOvGridColumn> current = columns();
    const int clientWidth = viewport()->width();
    switch (m_resizeType) {
    case TOvGridResizeType::grNone:
        return;
    case TOvGridResizeType::grAutoColumn:
        if (m_autoColumn >= 0 && m_autoColumn < current.size()) {
            QList<int> widths;
            for (const TOvGridColumn &column : current)
                widths.append(column.width);
            // Example: client width 500 and the other visible columns 120 and 80 give the auto
            // column 300. If the others total 495, the auto column still gets the minimum of 10.
            widths[m_autoColumn] = autoColumnWidth(current, m_autoColumn, clientWidth);
            applyWidths(widths);
        }
        return;
    case TOvGridResizeType::grProportional:
        // Columns came or went since the shares were taken: take them again.
        if (m_proportions.count() != current.size())
            m_proportions.Assign(fieldNames(), current);
        // Reproportion also records the new widths and unmarks every column.
        applyWidths(m_proportions.Reproportion(current, clientWidth));
        return;
    }
}

void TOvDBGrid::columnsResizedByUser()
{
    if (m_resizeType == TOvGridResizeType::grAutoColumn) {
        // The auto column takes up whatever the user's drag gave or took from the other columns.
        applyResizeRules();
        return;
    }
    if (m_resizeType != TOvGridResizeType::grProportional)
        return;
    const QList<TOvGridColumn> current = columns();
    // The column count changed since the shares were taken, so they are taken again instead of
    // being compared with stale widths.
    if (m_proportions.count() != current.size()) {
        applyResizeRules();
        return;
    }
    // The dragged column and every column left of it keep their widths; the columns to the right
    // share what remains.
    m_proportions.MarkChanged(current);
    applyWidths(m_proportions.Reproportion(current, viewport()->width()));
    // Shares are taken again from the final widths, so a later window resize keeps the layout the
    // user arranged.
    m_proportions.RecordShares(columns());
}

void TOvDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyResizeRules();
}

void TOvDBGrid::wheelEvent(QWheelEvent *event)
{
    m_wheelRest += event->angleDelta().y();
    // Example: touchpad deltas of 40 add up to 120 on the third event, giving one notch with 0
    // left over. A delta of -130 gives -1 notch (integer division truncates toward zero) and
    // leaves -10.
    const int notches = m_wheelRest / WheelNotch;
    m_wheelRest -= notches * WheelNotch;
    // Wheel down (negative delta) goes to the next record.
    if (notches != 0)
        moveRecord(-notches);
    event->accept();
}

void TOvDBGrid::moveRecord(int steps)
{
    if (!model() || model()->rowCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // With no current cell, the move starts at row 0 in the column shown at the far left.
    // logicalIndexAt returns -1 when no section is there, so qMax falls back to 0.
    const int column = current.isValid() ? current.column() : qMax(0, m_header->logicalIndexAt(0));
    // Clamped to the rows that exist. Example: on row 3 of 5, steps +4 lands on row 4.
    const int target = qBound(0, row + steps, model()->rowCount() - 1);
    // Without a current cell the index is set even when the target is row 0, so a notch always
    // selects a record.
    if (!current.isValid() || target != row)
        setCurrentIndex(model()->index(target, column));
}

void TOvDBGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    // Recorded before the base handler, which may change the selection and emit signals whose
    // handlers can read MouseColumn. columnAt gives -1 outside the columns.
    m_mouseColumn = columnAt(position.x());
    QTableView::mousePressEvent(event);
    // Emitted after the base handler, so the current index already reflects the press.
    emit mouseDown(event->button(), event->modifiers(), position.x(), position.y());
}

} // namespace Visual
