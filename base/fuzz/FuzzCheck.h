#pragma once

#include <QString>

// Checks shared by the fuzz targets. A broken invariant stops the program at once, so that
// libFuzzer keeps the input as a reproducer.
namespace Orv::Fuzz {

inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A name from mail that may be created in a directory: one path component, not only dots,
// no control characters, short enough for the file system.
inline bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.count(u'.') == name.size() || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace Orv::Fuzz
