/*
 * Measures bracket depth in one pass, keeping two flags so that brackets and escaped quotes inside
 * strings are passed over.
 */
#include "platform/base/json_nesting.h"

namespace JsonNesting {
size_t Depth(std::string_view text, size_t most) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > most) return most + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored, since the unsigned count would
            // otherwise wrap.
            --depth;
        }
    }
    return deepest;
}
}  // namespace JsonNesting
