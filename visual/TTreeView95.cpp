/*
 * Adds to a tree widget expand and collapse limited by level, a deep copy from another tree, and a
 * hint signal through which handlers can rewrite an item's tooltip. It also emits afterCreate and
 * beforeDestroy signals around its lifetime.
 */
#include "visual/TTreeView95.h"

#include "visual/Look.h"

#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace Visual {

namespace {

// Walks one item and its subtree depth first, parent before children. The depth counts from the
// value passed in, which is 0 for top items here.
void forEachItem(QTreeWidgetItem *item, int depth, const std::function<void(QTreeWidgetItem *, int)> &visit)
{
    visit(item, depth);
    for (int i = 0; i < item->childCount(); ++i)
        forEachItem(item->child(i), depth + 1, visit);
}

} // namespace

TTreeView95::TTreeView95(QWidget *parent)
    : QTreeWidget(parent)
{
    setFont(Visual::defaultFont());
    setHeaderHidden(true);
    // The zero-delay timer emits afterCreate only once the event loop runs, after the code that
    // created the tree has been able to connect to it.
    QTimer::singleShot(0, this, &TTreeView95::afterCreate);
}

TTreeView95::~TTreeView95()
{
    emit beforeDestroy();
}

void TTreeView95::AssignEx(const QTreeWidget &source)
{
    clear();
    // Each clone copies the item together with all its children and their data, so the two trees
    // share no items.
    for (int i = 0; i < source.topLevelItemCount(); ++i)
        addTopLevelItem(source.topLevelItem(i)->clone());
}

void TTreeView95::FullExpandEx(int level)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        forEachItem(topLevelItem(i), 0, [level](QTreeWidgetItem *item, int depth) {
            // For example, level 2 expands the top items and their children, while grandchildren
            // keep their current state.
            if (depth < level)
                item->setExpanded(true);
        });
}

void TTreeView95::FullCollapseEx(int level)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        forEachItem(topLevelItem(i), 0, [level](QTreeWidgetItem *item, int depth) {
            // For example, level 1 collapses every item below the top while the top items keep
            // their state; level 0 collapses everything.
            if (depth >= level)
                item->setExpanded(false);
        });
}

bool TTreeView95::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Only tooltip events over an item are handled here; all others go to the base class.
        // Handlers get a pointer to the first column's tooltip and may replace it before it is
        // shown.
        if (QTreeWidgetItem *item = itemAt(help->pos())) {
            QString text = item->toolTip(0);
            emit hint(item, &text);
            QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

} // namespace Visual
