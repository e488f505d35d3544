/*
 * Does the width arithmetic of the proportional and auto-column rules over plain width lists.
 * Assign builds one entry per column and records the shares. MarkChanged flags the columns the
 * user dragged. Reproportion then keeps the flagged widths, spreads the remaining space over the
 * others by share, lets the last visible column absorb the rounding, and resets the flags and last
 * widths for the next round.
 */
#include "visual/TOvDBGridProportions.h"

#include <cmath>

namespace Visual {

namespace {

int visibleTotal(const QList<TOvGridColumn> &columns)
{
    int total = 0;
    for (const TOvGridColumn &column : columns)
        if (column.visible)
            total += column.width;
    return total;
}

int lastVisible(const QList<TOvGridColumn> &columns)
{
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        if (columns.at(i).visible)
            return i;
    return -1;
}

} // namespace

void TOvDBGridProportions::Assign(const QStringList &fieldNames, const QList<TOvGridColumn> &columns)
{
    m_items.clear();
    for (int i = 0; i < columns.size(); ++i)
        m_items.append({fieldNames.value(i), 0.0, 0, false});
    RecordShares(columns);
}

void TOvDBGridProportions::RecordShares(const QList<TOvGridColumn> &columns)
{
    const int total = visibleTotal(columns);
    // Bounded by both lists, so lists of different lengths update only the entries they share.
    for (int i = 0; i < m_items.size() && i < columns.size(); ++i) {
        const TOvGridColumn &column = columns.at(i);
        // Example: widths 100, 50 and a hidden 80 give a total of 150 and shares 2/3, 1/3 and 0.
        // The hidden column's width is still recorded.
        m_items[i].Proportion = column.visible && total > 0 ? double(column.width) / total : 0.0;
        m_items[i].LastWidth = column.width;
    }
}

bool TOvDBGridProportions::MarkChanged(const QList<TOvGridColumn> &columns)
{
    int rightMost = -1;
    for (int i = 0; i < m_items.size() && i < columns.size(); ++i)
        if (columns.at(i).visible && columns.at(i).width != m_items.at(i).LastWidth)
            rightMost = i;
    // Example: last widths 100, 100, 100 and current widths 100, 140, 100 give rightMost 1, so
    // columns 0 and 1 are marked.
    for (int i = 0; i <= rightMost; ++i)
        m_items[i].Changed = true;
    return rightMost >= 0;
}

QList<int> TOvDBGridProportions::Reproportion(const QList<TOvGridColumn> &columns, int clientWidth)
{
    QList<int> widths;
    for (const TOvGridColumn &column : columns)
        widths.append(column.width);
    const int last = lastVisible(columns);
    // With no visible column or a count mismatch, the widths come back unchanged and the marks
    // stay.
    if (last < 0 || columns.size() != m_items.size())
        return widths;

    int fixedWidth = 0;
    int freeCount = 0;
    int freeWidth = 0;
    int rightMostFixed = -1;
    for (int i = 0; i <= last; ++i) {
        if (!columns.at(i).visible)
            continue;
        if (m_items.at(i).Changed) {
            fixedWidth += widths.at(i);
            rightMostFixed = i;
        } else {
            ++freeCount;
            freeWidth += widths.at(i);
        }
    }
    const int shortfall = clientWidth - fixedWidth - MinColumnWidth * freeCount;
    // Example: client width 300, fixed width 290 and two free columns give a shortfall of -10, so
    // the right-most fixed column shrinks by 10.
    if (shortfall < 0 && rightMostFixed >= 0) {
        widths[rightMostFixed] += shortfall;
        fixedWidth += shortfall;
    }
    // Only after a drag are the free columns' shares taken again, from their widths relative to
    // each other. Otherwise the stored shares stand.
    if (rightMostFixed >= 0) {
        for (int i = 0; i <= last; ++i) {
            if (!columns.at(i).visible || m_items.at(i).Changed)
                continue;
            // Free columns of no width at all share equally rather than dividing by zero.
            m_items[i].Proportion = freeWidth > 0 ? double(widths.at(i)) / freeWidth : 1.0 / freeCount;
        }
    }

    const int freeSpace = clientWidth - fixedWidth;
    int used = 0;
    for (int i = 0; i <= last; ++i) {
        if (!columns.at(i).visible)
            continue;
        int width = widths.at(i);
        if (i == last)
            width = clientWidth - used;
        else if (!m_items.at(i).Changed)
            // The epsilon keeps a share such as 1/3 of 300 from truncating to 99.
            width = int(std::floor(freeSpace * m_items.at(i).Proportion + 1e-9));
        width = qMax(width, MinColumnWidth);
        widths[i] = width;
        used += width;
    }
    // Covers hidden columns too, so every entry starts the next round unmarked.
    for (int i = 0; i < m_items.size(); ++i) {
        m_items[i].LastWidth = widths.at(i);
        m_items[i].Changed = false;
    }
    return widths;
}

int autoColumnWidth(const QList<TOvGridColumn> &columns, int autoColumn, int clientWidth)
{
    int others = 0;
    for (int i = 0; i < columns.size(); ++i)
        if (i != autoColumn && columns.at(i).visible)
            others += columns.at(i).width;
    return qMax(clientWidth - others, TOvDBGridProportions::MinColumnWidth);
}

} // namespace Visual
