/*
 * Tree widget whose delegate gives every node a check indicator and leaves all editor events
 * unhandled. The tree toggles checks itself: a left press on a node's box, or a Space release,
 * toggles that node and emits changeChecked. SetChecked and AssignTreeView change states without
 * that signal. The check state lives in column 0.
 */
#include "visual/TOvCheckTreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace Visual {

namespace {

// Shows a box on every node (a node without a check state counts as unchecked) and leaves
// toggling to the tree, which raises its notification only for the user's own changes.
class CheckBoxDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Locates the indicator using the same style option initialisation that painting uses, so the
    // hit test matches the drawn box.
    QRect checkBoxRect(const QStyleOptionViewItem &option, const QModelIndex &index, const QWidget *view) const
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, view);
    }

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        // Returning false leaves the model alone, so a click never changes the check through the
        // delegate as well as through the tree's own toggle.
        return false;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Nodes without a check state get an indicator drawn unchecked, which matches GetChecked
        // reading them as unchecked.
        if (!(option->features & QStyleOptionViewItem::HasCheckIndicator)) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = Qt::Unchecked;
        }
    }
};

} // namespace

TOvCheckTreeView::TOvCheckTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new CheckBoxDelegate(this));
}

bool TOvCheckTreeView::GetChecked(const QTreeWidgetItem *node)
{
    return node && node->checkState(0) == Qt::Checked;
}

void TOvCheckTreeView::SetChecked(QTreeWidgetItem *node, bool checked)
{
    if (node)
        node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TOvCheckTreeView::AssignTreeView(const QTreeWidget &tree)
{
    clear();
    // clone copies each item together with its children, so the copy does not share items with the
    // source tree.
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        addTopLevelItem(tree.topLevelItem(i)->clone());
}

bool TOvCheckTreeView::onCheckBox(const QTreeWidgetItem *node, const QPoint &position) const
{
    const QModelIndex index = indexFromItem(node);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // If another delegate has been installed the cast fails, and then no point counts as on a box.
    const auto *delegate = dynamic_cast<const CheckBoxDelegate *>(itemDelegate());
    return delegate && delegate->checkBoxRect(option, index, this).contains(position);
}

void TOvCheckTreeView::toggle(QTreeWidgetItem *node)
{
    SetChecked(node, !GetChecked(node));
    emit changeChecked(node);
}

void TOvCheckTreeView::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    QTreeWidgetItem *node = itemAt(position);
    // The hit test runs before the base handler, which may change selection or expansion; the
    // toggle happens afterwards.
    const bool onBox = event->button() == Qt::LeftButton && node && onCheckBox(node, position);
    QTreeWidget::mousePressEvent(event);
    if (onBox)
        toggle(node);
}

void TOvCheckTreeView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    // Ctrl+Space is left to the base handling, and auto-repeated releases are ignored, so holding
    // Space toggles the node only once.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & Qt::ControlModifier) && !event->isAutoRepeat()
        && currentItem())
        toggle(currentItem());
}

} // namespace Visual
