#pragma once

#include "HostCommand.h"

namespace ProfilBar {
class TContactProfilBar;
}

namespace Host {

// "profilebar [--profile DIR] [--theme classic|xp|standard] [--look themed|classic]
// [--height N] [--wheel N] [--bitmaps DIR] (--dump | --screenshot FILE.png)": the real
// profile bar on the host's profile list, offscreen, printed item by item or drawn to a PNG.
class ProfileBarCommand : public HostCommand
{
public:
    QString name() const override;
    QString usage() const override;
    int run(const QStringList &arguments, QTextStream &out) override;
    bool needsWidgets(const QStringList &) const override { return true; }

    // One line per item of the three panels, then the panels' line.
    static void dump(const ProfilBar::TContactProfilBar &bar, const QString &theme, int beeps, QTextStream &out);
};

} // namespace Host
