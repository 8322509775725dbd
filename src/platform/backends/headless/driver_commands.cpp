/*
 * Keeps one process-wide table from script command names to their handlers, filled through
 * Register and read through Find.
 */
#include "platform/backends/headless/driver_commands.h"

#include <map>

namespace {
// Being a local static, the map exists by the first Register, even one made during static
// initialisation.
std::map<std::string, DriverCommands::Handler>& Handlers() {
    static std::map<std::string, DriverCommands::Handler> h;
    return h;
}
}  // namespace

void DriverCommands::Register(const std::string& command, Handler handler) { Handlers()[command] = std::move(handler); }

const DriverCommands::Handler* DriverCommands::Find(const std::string& command) {
    auto it = Handlers().find(command);
    return it == Handlers().end() ? nullptr : &it->second;
}
