#pragma once

#include "hostapi/widgets/HostWidgetsGlobal.h"

class QAction;

namespace Host {

// The actions of the host's common data module that components put on their buttons and
// menus: the profile manager (choosing a profile folder to open), the information browser
// (OrvantaPlus) and the open profile's properties. Components only trigger them or show
// them; the host shell connects what they do. Created on first use, owned by the
// application. GUI thread only.
class ORV_HOSTWIDGETS_EXPORT HostActions
{
public:
    static QAction *profileManager();
    static QAction *informationBrowser();
    static QAction *profileProperties();
};

} // namespace Host
