/*
 * Chooses the world-time service's base address and turns it into the full address to ask.
 */
#include "meta/world_time_setting.h"

#include "platform/app/app_options.h"

#ifndef SIDESTRIKE_WORLD_TIME_URL
#define SIDESTRIKE_WORLD_TIME_URL "https://worldtimeapi.org"
#endif

namespace WorldTimeSetting {
std::string BuildDefault() { return SIDESTRIKE_WORLD_TIME_URL; }

std::string Service() {
    const std::string& option = AppOptions::Current().worldTime;
    return option.empty() ? BuildDefault() : option;
}

std::string Endpoint(const std::string& service) {
    if (service.empty()) return service;
    const size_t scheme = service.find("://");
    // The search starts after the scheme's own slashes, so they are not taken for a path. A lone
    // trailing slash is cut off below and not doubled.
    const size_t path = service.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path != std::string::npos && path + 1 < service.size()) return service;  // a path of its own
    std::string host = path == std::string::npos ? service : service.substr(0, path);
    return host + "/api/ip";
}
}  // namespace WorldTimeSetting
