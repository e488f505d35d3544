#pragma once

#include "HostCommand.h"

namespace Host {

// "diary …": the diary manager driven from the command line on a profile: grants, adding,
// listing, deleting, done, moving, one alarm tick, the expired check and the search. Each
// verb opens the profile as `--user` (the supervisor unless given); a change the user's
// rights do not allow exits with 3.
class DiaryCommand : public HostCommand
{
public:
    QString name() const override;
    QString usage() const override;
    int run(const QStringList &arguments, QTextStream &out) override;
    bool needsWidgets(const QStringList &arguments) const override;
};

} // namespace Host
