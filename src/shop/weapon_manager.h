#pragma once
#include <string>
#include <vector>

#include "platform/object/event.h"
#include "shop/catalogue.h"
#include "shop/weapon_info.h"

// Every weapon record, loaded once, and which one the fighter holds. Lives from its first use to the
// end of the program; the equipped weapon and each lock are kept in the store.
class WeaponManager : public Catalogue<WeaponManager, WeaponInfo> {
public:
    static Event<> OnCurrentWeaponChanged;  // raised after the equipped weapon is stored
    static inline const std::string RESOURCE_PATH = "Weapons";
    static inline const std::string DEFAULT_WEAPON = "0";

    // The record named by "Current_Weapon" (default "0"). An ID that names no loaded record is
    // logged as an error and the default weapon (the first one when "0" is missing too) is equipped
    // and stored instead; nullptr only when no weapon loaded at all.
    const WeaponInfo* CurrentWeapon() const;
    // Stores the record's ID ("0" for none) and raises OnCurrentWeaponChanged.
    void SetCurrentWeapon(const WeaponInfo* weapon);
    const WeaponInfo* GetWeaponByID(const std::string& iD) const;
    // A locked weapon whose price the current coins cover exists.
    bool HasAvailableWeapon() const;
    void UnlockWeapon(const WeaponInfo& weapon);

    // Reads the records again (tests that change the asset folder).
    void Load();

    const WeaponInfo* defaulWeapon = nullptr;  // the record with ID "0"
    std::vector<WeaponInfo> weapons;           // load (name) order

protected:
    void Awake() override;

private:
    friend Catalogue;
    static const CatalogueKind Kind;
    static constexpr auto Records = &WeaponManager::weapons;
    static constexpr auto Default = &WeaponManager::defaulWeapon;
};
