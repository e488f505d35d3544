#pragma once

#include "HostCommand.h"

namespace Host {

// "user add --profile DIR UNIQUE": a user of the profile with access to it and to the diary.
class UserCommand : public HostCommand
{
public:
    QString name() const override;
    QString usage() const override;
    int run(const QStringList &arguments, QTextStream &out) override;
};

} // namespace Host
