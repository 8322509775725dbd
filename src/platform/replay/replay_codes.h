#pragma once
#include <optional>
#include <string>

#include "platform/input/input_feed.h"

// How a piece of input is written in a replay's entry and read back (docs/replay-format.md):
// a float is written with enough digits to read back as the same float.
namespace ReplayCodes {
std::string FeedText(const InputFeed& feed);
std::optional<InputFeed> ReadFeed(char code, const std::string& text);
std::string Number(float v);
}  // namespace ReplayCodes
