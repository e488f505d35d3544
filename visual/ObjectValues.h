#pragma once

#include "visual/VisualGlobal.h"

class QAbstractItemModel;

namespace Visual {

// The object-valued combo and list boxes keep each item's object in this role: an integer
// value, or any value the caller stores.
inline constexpr int ObjectRole = Qt::UserRole;

// The first row whose object is the integer `value`, -1 when none.
ORV_VISUAL_EXPORT int findObjectRow(const QAbstractItemModel &model, int value);

} // namespace Visual
