/*
 * List widget whose rows carry user-checkable boxes, with helpers that turn the checked set into
 * one separator-joined text and back.
 */
#include "visual/TOvCheckListBox.h"

namespace Visual {

TOvCheckListBox::TOvCheckListBox(QWidget *parent)
    : QListWidget(parent)
{
}

QListWidgetItem *TOvCheckListBox::AddItem(const QString &text, bool checked)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

bool TOvCheckListBox::isChecked(int row) const
{
    // Out-of-range rows give a null item and read as unchecked; setChecked ignores them.
    const QListWidgetItem *entry = item(row);
    return entry && entry->checkState() == Qt::Checked;
}

void TOvCheckListBox::setChecked(int row, bool checked)
{
    if (QListWidgetItem *entry = item(row))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString TOvCheckListBox::GetCheckedText() const
{
    QStringList checked;
    for (int row = 0; row < count(); ++row)
        if (isChecked(row))
            checked.append(item(row)->text());
    // For example, checked "a" and "c" give "a,c"; with nothing checked the result is empty.
    return checked.join(m_separator);
}

void TOvCheckListBox::SetCheckedText(const QString &text)
{
    // Without a separator the whole text is one name.
    const QStringList parts = m_separator.isEmpty() ? QStringList{text} : text.split(m_separator, Qt::SkipEmptyParts);
    // Every row is set, so rows not named become unchecked; "A,,b" checks rows "a" and "B", and
    // rows with duplicate texts all get the same state.
    for (int row = 0; row < count(); ++row)
        setChecked(row, parts.contains(item(row)->text(), Qt::CaseInsensitive));
}

} // namespace Visual
