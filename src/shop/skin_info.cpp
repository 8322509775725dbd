/*
 * A skin's fixed data comes from its JSON record, while its lock and whether it is worn are looked
 * up in the preference store by ID. Nothing is cached here, so a change to the store shows on the
 * next call.
 */
#include "shop/skin_info.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/record_fields.h"
#include "shop/most_price.h"
#include "shop/skin_manager.h"

void from_json(const Json& j, SkinInfo& s) {
    static const RecordFields<SkinInfo> fields = {
        Field::Text("ID", &SkinInfo::ID, true).Required(),     Field::Text("Icon", &SkinInfo::Icon),
        Field::Text("Icon_Lock", &SkinInfo::Icon_Lock),        Field::Text("Icon_Select", &SkinInfo::Icon_Select),
        Field::Flag("InitLock", &SkinInfo::InitLock),          Field::Text("DisplayName", &SkinInfo::DisplayName),
        Field::Text("SkinName", &SkinInfo::SkinName),          Field::Text("Description", &SkinInfo::Description),
        Field::Whole("Price", &SkinInfo::Price, 0, MostPrice),
    };
    fields.Read(j, s);
}

// Both conditions must hold, so a skin with InitLock false stays unlocked even if 1 is stored for
// it.
bool SkinInfo::IsLock() const { return PrefStore::GetInt(StoreKeys::SkinLockPrefix + ID, 1) == 1 && InitLock; }
void SkinInfo::SetIsLock(bool locked) const { PrefStore::SetInt(StoreKeys::SkinLockPrefix + ID, locked ? 1 : 0); }
bool SkinInfo::IsCurrent() const {
    // With nothing stored yet, the default skin counts as worn.
    return PrefStore::GetString(StoreKeys::CurrentSkins, SkinManager::DEFAULT_SKIN_ID) == ID;
}
