#pragma once
#include <string>

// The world-time service the game asks: `--world-time URL` when given, else the build's default.
// Only the scheme and host are a setting; the path of the question is the service's own.
namespace WorldTimeSetting {
std::string BuildDefault();  // fixed when the game is built
std::string Service();       // the option, or the build's default
// The address of the question: `service` + "/api/ip", unless `service` already names a path.
std::string Endpoint(const std::string& service);
}  // namespace WorldTimeSetting
