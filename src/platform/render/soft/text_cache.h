#pragma once
#include <string>
#include <unordered_map>

// Rendered text lines kept between frames, by line and size, whatever a drawer keeps them as:
// `Entry` has a `lastUsed` frame. A steady HUD then costs no font work.
namespace TextCache {
// The key of a line at a size: the same line at another size is another image.
inline std::string Key(const std::string& text, int px) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px);
    return key;
}

// The kept entry, marked used this frame; null when there is none yet.
template <class Entry>
Entry* Find(std::unordered_map<std::string, Entry>& cache, const std::string& key, long frame) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
}

// Lets go of every entry not used this frame, handing each to `drop` first.
template <class Entry, class Drop>
void DropUnused(std::unordered_map<std::string, Entry>& cache, long frame, Drop&& drop) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.lastUsed < frame) {
            drop(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace TextCache
