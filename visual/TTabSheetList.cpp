/*
 * Stores entries in the order they are added, each in its own heap block, so the pointers handed
 * out stay valid as the vector grows. Entries are found by index or by name.
 */
#include "visual/TTabSheetList.h"

namespace Visual {

TTabSheetList::TTabSheetItem *TTabSheetList::AddItem(const QString &name, TTabSheet98 *sheet, int value)
{
    m_items.push_back(std::make_unique<TTabSheetItem>(TTabSheetItem{name, sheet, value, {}}));
    return m_items.back().get();
}

TTabSheetList::TTabSheetItem *TTabSheetList::GetItem(int index) const
{
    // An index out of range, negative ones included, gives nullptr.
    return index >= 0 && index < count() ? m_items[size_t(index)].get() : nullptr;
}

TTabSheetList::TTabSheetItem *TTabSheetList::ItemByName(const QString &name) const
{
    for (const auto &item : m_items) {
        // The search is linear and stops at the first match, so an entry added later under a
        // duplicate name is never found by name.
        if (item->name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

} // namespace Visual
