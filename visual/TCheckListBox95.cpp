/*
 * Wraps a list widget whose items carry check boxes. Each item's own flags hold whether it is
 * checkable, tristate and enabled, so the widget itself keeps only the grayed and flat settings
 * and reapplies the grayed one to every item when it changes.
 */
#include "visual/TCheckListBox95.h"

#include "visual/Look.h"

namespace Visual {

TCheckListBox95::TCheckListBox95(QWidget *parent)
    : QListWidget(parent)
{
    setFont(Visual::defaultFont());
    setFrameShadow(QFrame::Plain);
    // itemChanged fires on any change to an item's data, and the row is looked up from the item at
    // that moment.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { emit clickCheck(row(item)); });
}

QListWidgetItem *TCheckListBox95::addCheckItem(const QString &text, Qt::CheckState state)
{
    auto *item = new QListWidgetItem(text, this);
    // Only items added while grayed is allowed get the tristate flag here; setAllowGrayed updates
    // the existing ones.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable
                   | (m_allowGrayed ? Qt::ItemIsUserTristate : Qt::NoItemFlags));
    item->setCheckState(state);
    return item;
}

void TCheckListBox95::setAllowGrayed(bool allow)
{
    m_allowGrayed = allow;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *it = item(i);
        it->setFlags(allow ? it->flags() | Qt::ItemIsUserTristate : it->flags() & ~Qt::ItemIsUserTristate);
    }
}

void TCheckListBox95::setFlat(bool flat)
{
    m_flat = flat;
    setFrameShadow(flat ? QFrame::Plain : QFrame::Sunken);
}

bool TCheckListBox95::itemEnabled(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->flags().testFlag(Qt::ItemIsEnabled);
}

void TCheckListBox95::setItemEnabled(int index, bool enabled)
{
    if (QListWidgetItem *it = item(index))
        it->setFlags(enabled ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
}

} // namespace Visual
