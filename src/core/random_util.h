#pragma once
#include <vector>

#include "platform/base/log.h"
#include "platform/base/random.h"

// Random picks from authored lists (animation names, sound clips).
class RandomUtil {
public:
    // A uniformly drawn element, through the engine's integer range (upper bound excluded). Callers
    // pass non-empty lists; an empty one is logged as an error and yields a default value rather
    // than reading past the end.
    template <class T>
    static T GetARandomFromList(const std::vector<T>& list) {
        if (list.empty()) {
            Log::Error("RandomUtil.GetARandomFromList: the list is empty");
            return T{};
        }
        return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }
};
