/*
 * Picks the score server's address: a non-empty option wins over the compiled default. Trailing
 * slashes are all stripped, so an option of slashes alone ends up empty, which callers read as no
 * server.
 */
#include "services/score_server_setting.h"

#include "platform/app/app_options.h"

#ifndef SIDESTRIKE_SCORES_URL
#define SIDESTRIKE_SCORES_URL ""
#endif

namespace ScoreServerSetting {
std::string BuildDefault() { return SIDESTRIKE_SCORES_URL; }

std::string Service() {
    const std::string& option = AppOptions::Current().scores;
    std::string service = option.empty() ? BuildDefault() : option;
    while (!service.empty() && service.back() == '/') service.pop_back();
    return service;
}
}  // namespace ScoreServerSetting
