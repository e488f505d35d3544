#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QList>
#include <QString>

namespace Host {

// The host's application areas a profile offers: 1 firms, 2 persons, 3 diary, 4 notes.
enum TContactApplication { caFirm = 1, caPerson = 2, caDiar = 3, caNote = 4 };

// One application module of the host. A value.
struct TContactAppModul
{
    int number = 0;
    QString caption;
    bool enabled = true;
};

// The host's application modules in their order (firms, persons, diary, notes). Every
// module is enabled unless the host switches it off. GUI thread only.
class ORV_HOSTCORE_EXPORT TContactAppModulList
{
public:
    TContactAppModulList();

    int Count() const { return int(m_items.size()); }
    const TContactAppModul *GetItem(int index) const; // nullptr outside the list
    void setEnabled(int number, bool enabled);

private:
    QList<TContactAppModul> m_items;
};

} // namespace Host
