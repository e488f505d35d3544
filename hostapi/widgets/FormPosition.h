#pragma once

#include "hostapi/widgets/HostWidgetsGlobal.h"

#include "base/FormGeometry.h"

#include <memory>

class QWidget;

namespace Host {

// Where the host and its plug-ins keep a form's window position: the registry stand-in's
// key RegistryContact\Positions\<form>, named by the form's object name at the time of
// loading or saving (its class name when it has none), with the values Left, Top, Width,
// Height and Maximized. Forms use it through Orv::FormGeometry:
//     m_geometry(this, Host::registryPositionStore(this))
ORV_HOSTWIDGETS_EXPORT std::unique_ptr<Orv::FormPlacementStore> registryPositionStore(const QWidget *form);

} // namespace Host
