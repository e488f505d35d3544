/*
 * Adds list items that carry an integer in ObjectRole and reads back the selected item's object.
 * When enabled, it also makes the item under a right press the current item before the normal
 * press handling runs.
 */
#include "visual/TOvListBox.h"

#include "visual/ObjectValues.h"

#include <QMouseEvent>

namespace Visual {

TOvListBox::TOvListBox(QWidget *parent)
    : QListWidget(parent)
{
}

QListWidgetItem *TOvListBox::AddObject(const QString &text, int value)
{
    auto *item = new QListWidgetItem(text, this);
    item->setData(ObjectRole, value);
    return item;
}

QVariant TOvListBox::GetActualObject() const
{
    const QListWidgetItem *item = currentItem();
    // A current item alone is not enough, because it can exist while deselected.
    return item && item->isSelected() ? item->data(ObjectRole) : QVariant();
}

int TOvListBox::FindObject(int value) const
{
    return findObjectRow(*model(), value);
}

void TOvListBox::mousePressEvent(QMouseEvent *event)
{
    if (m_rightClickSelect && event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        // Done before the base handler, so context-menu handlers see the item under the mouse. A
        // press on empty space keeps the current item.
        if (QListWidgetItem *item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    }
    QListWidget::mousePressEvent(event);
}

} // namespace Visual
