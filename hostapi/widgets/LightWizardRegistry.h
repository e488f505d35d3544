#pragma once

#include "hostapi/widgets/HostWidgetsGlobal.h"

namespace Host {

// The host's services for the control library's light forms (Visual::LightHostServices):
// a light wizard keeps its state in the registry stand-in's key of its position,
// RegistryContact\Positions\<form> ("HideWelcome", the position values with "Maximized",
// and the descendant's own values); the record counter and the version line use the host's
// texts and GetVersionInfo; debug mode is the boolean value "DebugMode" of RegistryContact.
// A program with the host's services calls it once at start-up, beside installing the
// message service (a call at library load would be lost when the linker drops a library
// nothing else of is used).
ORV_HOSTWIDGETS_EXPORT void installLightHostServices();

} // namespace Host
