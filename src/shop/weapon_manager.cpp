/*
 * Ties the weapon records to the shared Catalogue base: Kind hands it the store key, default ID,
 * change event and names, and most methods here simply forward to its record functions. Only the
 * affordability check has logic of its own.
 */
#include "shop/weapon_manager.h"

#include "core/game_info.h"
#include "core/store_keys.h"

Event<> WeaponManager::OnCurrentWeaponChanged;
const CatalogueKind WeaponManager::Kind{
    .resourcePath = RESOURCE_PATH,
    .defaultId = DEFAULT_WEAPON,
    .currentKey = StoreKeys::CurrentWeapon,
    .changed = OnCurrentWeaponChanged,
    .logName = "Weapon",
    .eventKind = "weapon",
};

void WeaponManager::Awake() { Load(); }
void WeaponManager::Load() { LoadRecords(); }
const WeaponInfo* WeaponManager::CurrentWeapon() const { return CurrentRecord(); }
void WeaponManager::SetCurrentWeapon(const WeaponInfo* weapon) { SetCurrentRecord(weapon); }
const WeaponInfo* WeaponManager::GetWeaponByID(const std::string& iD) const { return RecordByID(iD); }
// Writes the lock and nothing else: charging coins, equipping and redrawing the cards are left to
// the caller.
void WeaponManager::UnlockWeapon(const WeaponInfo& weapon) { weapon.SetIsLock(false); }

// A price equal to the balance counts as affordable: with 500 coins a locked 500-coin weapon gives
// true, a 501-coin one does not. Weapons already unlocked are passed over.
bool WeaponManager::HasAvailableWeapon() const {
    const int coins = GameInfo::COIN.Value();
    bool any = false;
    for (const WeaponInfo& w : weapons)
        if (w.IsLock() && w.Price <= coins) any = true;
    return any;
}
