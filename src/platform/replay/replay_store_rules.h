#pragma once
#include <string>

// Ranges the game puts on its own store entries beyond a store's types (a level within the
// adventure, a wave count not below zero): a replay starting from a store outside them could not
// have been played and is refused. The game adds its rules at start-up.
class ReplayStoreRules {
public:
    static void AddIntRange(const std::string& key, int min, int max);
    // "" or one line naming the entry of `storeText` (a store file) outside its range.
    static std::string Check(const std::string& storeText);
};

// `static const ReplayStoreRule rule("LevelManager_ChoiceLevel", 1, 50);`
struct ReplayStoreRule {
    ReplayStoreRule(const std::string& key, int min, int max) { ReplayStoreRules::AddIntRange(key, min, max); }
};
