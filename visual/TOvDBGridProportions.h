#pragma once

#include "visual/VisualGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Visual {

// One column of a proportional grid: its field, its share of the client width, the width it
// was last given and whether the user has changed it since.
struct TOvDBGridProportion
{
    QString FieldName;
    double Proportion = 0.0;
    int LastWidth = 0;
    bool Changed = false;
};

// A grid column as the width rules see it; hidden columns take no part in them.
struct TOvGridColumn
{
    int width = 0;
    bool visible = true;
};

// The width rules of TOvDBGrid's proportional resize type, as plain functions over column
// widths so that they run without a display. Holds one proportion per column; no widgets.
class ORV_VISUAL_EXPORT TOvDBGridProportions
{
public:
    static constexpr int MinColumnWidth = 10;

    // One proportion per column: each visible column's share of the visible columns' total.
    void Assign(const QStringList &fieldNames, const QList<TOvGridColumn> &columns);
    // Records each visible column's share of the visible total and its width.
    void RecordShares(const QList<TOvGridColumn> &columns);
    // Marks every visible column whose width differs from its recorded one, and every column
    // left of the right-most of them. True when any column was marked.
    bool MarkChanged(const QList<TOvGridColumn> &columns);
    // The widths that fill `clientWidth`: marked columns keep theirs (the right-most one
    // gives way when the others would get less than the minimum), the others share the rest
    // by their proportions, the last visible column takes what is left; none is narrower
    // than the minimum. Records the new widths and unmarks every column.
    QList<int> Reproportion(const QList<TOvGridColumn> &columns, int clientWidth);

    int count() const { return int(m_items.size()); }
    const TOvDBGridProportion &at(int index) const { return m_items.at(index); }
    void clear() { m_items.clear(); }

private:
    QList<TOvDBGridProportion> m_items;
};

// The auto column's width: the client width less the widths of every other visible column,
// at least the minimum column width.
ORV_VISUAL_EXPORT int autoColumnWidth(const QList<TOvGridColumn> &columns, int autoColumn, int clientWidth);

} // namespace Visual
