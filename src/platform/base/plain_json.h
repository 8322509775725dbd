#pragma once
#include <optional>
#include <string_view>

#include "platform/base/json.h"

// A quick reader for the plain JSON the game's records are written in: objects, arrays, numbers,
// true, false, null and strings of printable ASCII without escapes. What it reads is exactly the
// document the library's parser makes of the same text (a later duplicate key wins, integers stay
// unsigned or signed, other numbers are the nearest double). Anything else, malformed text
// included, gives nullopt: the caller then parses the text the usual way, which also reports faults.
namespace PlainJson {
std::optional<Json> Parse(std::string_view text);
}  // namespace PlainJson
