#pragma once

#include <QStringList>
#include <QTextStream>

namespace Host {

// "diary layout": the timeline's layout of one view of a diary, printed instead of drawn.
// Day grid views give one line per placed object (its day column, rows, columns and
// rectangle); the year view one line per day with events (its cell and counters).
class DiaryLayoutCommand
{
public:
    static int run(const QStringList &arguments, QTextStream &out);
    static QString usage();
};

} // namespace Host
