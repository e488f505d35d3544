/*
 * Holds the one list of host subcommands, which the caller searches by name to hand over the
 * remaining arguments.
 */
#include "HostCommand.h"

#include "ContextCommand.h"
#include "DiaryCommand.h"
#include "ListenCommand.h"
#include "ProfileBarCommand.h"
#include "ProfileCommand.h"
#include "UserCommand.h"

namespace Host {

const std::vector<std::unique_ptr<HostCommand>> &HostCommand::all()
{
    // A function-local static filled by an immediately called lambda, so the commands are built
    // once, on the first call, and live until the program ends. The vector keeps the push order.
    static const std::vector<std::unique_ptr<HostCommand>> commands = [] {
        std::vector<std::unique_ptr<HostCommand>> list;
        list.push_back(std::make_unique<ProfileCommand>());
        list.push_back(std::make_unique<ProfileBarCommand>());
        list.push_back(std::make_unique<ContextCommand>());
        list.push_back(std::make_unique<ListenCommand>());
        list.push_back(std::make_unique<UserCommand>());
        list.push_back(std::make_unique<DiaryCommand>());
        return list;
    }();
    return commands;
}

} // namespace Host
