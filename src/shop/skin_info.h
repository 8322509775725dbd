#pragma once
#include <string>

#include "platform/base/json.h"

// A skin record (assets/Players/*.json): a skin of the fighter's skeleton with its shop card and price.
struct SkinInfo {
    std::string ID;           // key of everything stored; "-1" is the default skin
    std::string Icon;         // not read by the game
    std::string Icon_Lock;    // not read by the game
    std::string Icon_Select;  // sprite on the shop card
    bool InitLock = true;     // false: free and unlocked from the start
    std::string DisplayName;
    std::string SkinName;  // skeleton skin the fighter wears
    std::string Description;
    int Price = 0;  // coins

    // Locked while the stored "SKIN_<ID>" is 1 (absent reads 1) and the skin is not free.
    bool IsLock() const;
    void SetIsLock(bool locked) const;
    bool IsCurrent() const;
};

void from_json(const Json& j, SkinInfo& s);
