/*
 * Exports the library's symbols when building it and imports them otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(ORV_COMPONENTS_LIBRARY)
#define ORV_COMPONENTS_EXPORT Q_DECL_EXPORT
#else
#define ORV_COMPONENTS_EXPORT Q_DECL_IMPORT
#endif
