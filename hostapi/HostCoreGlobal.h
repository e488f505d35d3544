/*
 * Exports the host core's symbols while building that library and imports them everywhere else.
 */
#pragma once

#include <QtGlobal>

#if defined(ORV_HOSTCORE_LIBRARY)
#define ORV_HOSTCORE_EXPORT Q_DECL_EXPORT
#else
#define ORV_HOSTCORE_EXPORT Q_DECL_IMPORT
#endif
