#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/json_fields.h"
#include "platform/base/random.h"
#include "shop/attack_info.h"
#include "shop/weapon_animation.h"
#include "shop/weapon_boss_animation.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

void from_json(const Json& j, AttackInfo& a) {
    ReadOptional(j, "Animation", a.Animation);
    ReadInRange(j, "Distance", a.Distance, 0.f, WeaponInfo::MostReach);
    if (auto it = j.find("Direction"); it != j.end() && it->is_array() && it->size() == 2)
        a.Direction = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void from_json(const Json& j, WeaponAnimation& a) {
    ReadOptional(j, "Idle", a.Idle);
    ReadOptional(j, "Deads", a.Deads);
    ReadOptional(j, "Attacks", a.Attacks);
    ReadOptional(j, "UpAttack", a.UpAttack);
    ReadOptional(j, "DownAttack", a.DownAttack);
}

void from_json(const Json& j, WeaponBossAnimation& a) {
    ReadOptional(j, "hit", a.hit);
    ReadOptional(j, "attack_01", a.attack_01);
    ReadOptional(j, "attack_02", a.attack_02);
    ReadOptional(j, "attack_03", a.attack_03);
}

void from_json(const Json& j, WeaponInfo& w) {
    RequireObject(j);
    ReadOptional(j, "InitLock", w.InitLock);
    ReadOptional(j, "Icon", w.Icon);
    ReadOptional(j, "Icon_Current", w.Icon_Current);
    ReadOptional(j, "Icon_Lock", w.Icon_Lock);
    j.at("ID").get_to(w.ID);
    ReadOptional(j, "DisplayName", w.DisplayName);
    ReadOptional(j, "Description", w.Description);
    ReadOptional(j, "TrailPosition1", w.TrailPosition1);
    ReadOptional(j, "TrailPosition2", w.TrailPosition2);
    ReadOptional(j, "Price", w.Price);
    // A negative reach would leave the fighter unable to strike anything: refused with the file.
    ReadInRange(j, "Range", w.Range, 0.f, WeaponInfo::MostReach);
    ReadOptional(j, "Animations", w.Animations);
    ReadOptional(j, "bossAttackAnimation", w.bossAttackAnimation);
    ReadOptional(j, "attackClips", w.attackClips);
    ReadOptional(j, "UsingTrailder", w.UsingTrailder);
}

bool WeaponInfo::IsLock() const { return PrefStore::GetInt(StoreKeys::WeaponLockPrefix + ID, 1) == 1 && InitLock; }
void WeaponInfo::SetIsLock(bool locked) const { PrefStore::SetInt(StoreKeys::WeaponLockPrefix + ID, locked ? 1 : 0); }
bool WeaponInfo::IsCurrent() const {
    return PrefStore::GetString(StoreKeys::CurrentWeapon, WeaponManager::DEFAULT_WEAPON) == ID;
}
const std::string& WeaponInfo::GetSound() const {
    static const std::string none;
    if (attackClips.empty()) return none;  // an authoring fault; stay silent rather than fail mid-strike
    return attackClips[static_cast<size_t>(Random::Range(0, static_cast<int>(attackClips.size())))];
}
