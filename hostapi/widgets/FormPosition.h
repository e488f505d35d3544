#pragma once

#include "hostapi/widgets/HostWidgetsGlobal.h"

class QWidget;

namespace Host {

class TContactRegistry;

// Puts the position stored in the registry's open key on `form`, moved and shrunk to fit
// the screen it lands on. False (and `form` untouched) when no complete position is stored.
ORV_HOSTWIDGETS_EXPORT bool ReadPositionCorrect(const TContactRegistry &registry, QWidget *form);
// Stores `form`'s position into the registry's open key.
ORV_HOSTWIDGETS_EXPORT void WritePosition(TContactRegistry &registry, const QWidget *form);

// A form's window position in the registry stand-in, keyed by the form's object name
// (its class name when it has none). Loading returns false, leaving the form as it is,
// when nothing is stored; saving never throws (a position is not worth an error box).
ORV_HOSTWIDGETS_EXPORT bool loadFormPosition(QWidget *form);
ORV_HOSTWIDGETS_EXPORT void saveFormPosition(const QWidget *form);

} // namespace Host
