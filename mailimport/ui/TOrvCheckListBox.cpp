/*
 * Fills a markup list with checkable items and reads back which ones are ticked.
 */
#include "mailimport/ui/TOrvCheckListBox.h"

namespace MailUi {

TOrvCheckListBox::TOrvCheckListBox(QWidget *parent)
    : TOrvListBox(parent)
{
}

void TOrvCheckListBox::setNames(const QStringList &names)
{
    clear();
    for (const QString &name : names) {
        // The name is escaped for display but stored raw as the item's object, so a "$" shows as
        // typed and checkedNames returns it unchanged.
        QListWidgetItem *item = addMarkupItem(ListMarkup::escape(name), name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList TOrvCheckListBox::checkedNames() const
{
    QStringList names;
    for (const int row : checkedRows())
        names.append(objectAt(row).toString());
    return names;
}

QList<int> TOrvCheckListBox::checkedRows() const
{
    QList<int> rows;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->checkState() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

} // namespace MailUi
