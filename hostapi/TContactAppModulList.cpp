/*
 * A fixed list of the four host modules in the order firms, persons, diary, notes. GetItem takes a
 * zero-based position, while setEnabled takes a module number: position 0 is number 1, firms.
 */
#include "hostapi/TContactAppModulList.h"

#include <QCoreApplication>

namespace Host {

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Host::TContactAppModulList)
};

} // namespace

TContactAppModulList::TContactAppModulList()
    : m_items{{caFirm, Tr::tr("Firmy")},
              {caPerson, Tr::tr("Osoby")},
              {caDiar, Tr::tr("Diář")},
              {caNote, Tr::tr("Poznámky")}}
{
}

const TContactAppModul *TContactAppModulList::GetItem(int index) const
{
    return index >= 0 && index < m_items.size() ? &m_items.at(index) : nullptr;
}

void TContactAppModulList::setEnabled(int number, bool enabled)
{
    // Every entry with that number changes; a number outside 1 to 4 changes nothing.
    for (TContactAppModul &item : m_items) {
        if (item.number == number)
            item.enabled = enabled;
    }
}

} // namespace Host
