#pragma once

#include <QStringList>
#include <QTextStream>

namespace Host {

// The moon verbs of "diary": the astronomical functions for an instant of Universal Time,
// and a PNG of the moon-phase control. Separate from DiaryCommand because they need no
// profile; the screenshot needs a QApplication (DiaryCommand::needsWidgets).
class DiaryMoon
{
public:
    // "diary moon "YYYY-MM-DD[ HH:MM]"": NAME<TAB>VALUE per function, then the last and next
    // instant of every phase.
    static int print(const QStringList &arguments, QTextStream &out);
    // "diary screenshot --component moon --date D [--size 64|32] --out FILE.png"
    static int screenshot(const QStringList &arguments, QTextStream &out);
};

} // namespace Host
