#pragma once
#include <functional>
#include <string>
#include <vector>

// Script commands that belong to later subsystems (ads outcome, network answers, device clock,
// autoplay, screenshots). The driver checks their syntax itself; a subsystem registers the handler
// that carries them out. A handler returns an empty string, or one line saying why it failed.
class DriverCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;
    static void Register(const std::string& command, Handler handler);
    static const Handler* Find(const std::string& command);
};
