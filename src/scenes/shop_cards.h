#pragma once

// The shop's card templates, registered under these paths: a weapon card (WeaponUIItem), a skin
// card (SkinUIItem) and a skill card (SkillUIItem), each a fixed size that ShopCards gives.
namespace ShopCards {
inline constexpr const char* WeaponCard = "Shop/WeaponUIItem";
inline constexpr const char* SkinCard = "Shop/SkinUIItem";
inline constexpr const char* SkillCard = "Shop/SkillUIItem";
}  // namespace ShopCards
