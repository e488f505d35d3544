/*
 * Building the library with ORV_HOSTWIDGETS_LIBRARY defined exports its symbols; every other build
 * imports them.
 */
#pragma once

#include <QtGlobal>

#if defined(ORV_HOSTWIDGETS_LIBRARY)
#define ORV_HOSTWIDGETS_EXPORT Q_DECL_EXPORT
#else
#define ORV_HOSTWIDGETS_EXPORT Q_DECL_IMPORT
#endif
