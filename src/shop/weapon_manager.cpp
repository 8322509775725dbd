#include "shop/weapon_manager.h"

#include "core/game_info.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"

Event<> WeaponManager::OnCurrentWeaponChanged;

void WeaponManager::Awake() { Load(); }

void WeaponManager::Load() {
    weapons = Resources::LoadAll<WeaponInfo>(RESOURCE_PATH);
    defaulWeapon = nullptr;
    for (const WeaponInfo& w : weapons)
        if (w.ID == DEFAULT_WEAPON) defaulWeapon = &w;
}

const WeaponInfo* WeaponManager::CurrentWeapon() const {
    const std::string stored = PrefStore::GetString(StoreKeys::CurrentWeapon, DEFAULT_WEAPON);
    if (const WeaponInfo* w = GetWeaponByID(stored)) return w;
    // A stale ID (a weapon gone from the assets, a tampered store) must not leave the fighter empty
    // handed: equip the default, or the first weapon when even that is missing, and remember it.
    const WeaponInfo* fallback = defaulWeapon;
    if (!fallback && !weapons.empty()) {
        if (stored != DEFAULT_WEAPON) Log::Error("Weapon ID:  " + DEFAULT_WEAPON + " not exist!!");
        fallback = &weapons.front();
    }
    if (fallback) PrefStore::SetString(StoreKeys::CurrentWeapon, fallback->ID);
    return fallback;
}

void WeaponManager::SetCurrentWeapon(const WeaponInfo* weapon) {
    const std::string id = weapon ? weapon->ID : DEFAULT_WEAPON;
    PrefStore::SetString(StoreKeys::CurrentWeapon, id);
    EventLog::Emit("equip", Json{{"kind", "weapon"}, {"id", id}});
    OnCurrentWeaponChanged.Raise();
}

const WeaponInfo* WeaponManager::GetWeaponByID(const std::string& iD) const {
    for (const WeaponInfo& w : weapons)
        if (w.ID == iD) return &w;
    Log::Error("Weapon ID:  " + iD + " not exist!!");
    return nullptr;
}

bool WeaponManager::HasAvailableWeapon() const {
    const int coins = GameInfo::COIN.Value();
    bool any = false;
    for (const WeaponInfo& w : weapons)
        if (w.IsLock() && w.Price <= coins) any = true;
    return any;
}

void WeaponManager::UnlockWeapon(const WeaponInfo& weapon) { weapon.SetIsLock(false); }
