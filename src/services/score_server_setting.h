#pragma once
#include <string>

// The score server the game reports to: `--scores URL` when given, else the build's default
// (SIDESTRIKE_SCORES_URL, empty unless set). Empty: the local stand-in keeps the leaderboards.
namespace ScoreServerSetting {
std::string BuildDefault();
std::string Service();  // without a trailing '/'
}  // namespace ScoreServerSetting
