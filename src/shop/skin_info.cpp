#include "shop/skin_info.h"
#include "platform/base/json_fields.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "shop/skin_manager.h"

void from_json(const Json& j, SkinInfo& s) {
    j.at("ID").get_to(s.ID);
    ReadOptional(j, "Icon", s.Icon);
    ReadOptional(j, "Icon_Lock", s.Icon_Lock);
    ReadOptional(j, "Icon_Select", s.Icon_Select);
    ReadOptional(j, "InitLock", s.InitLock);
    ReadOptional(j, "DisplayName", s.DisplayName);
    ReadOptional(j, "SkinName", s.SkinName);
    ReadOptional(j, "Description", s.Description);
    ReadOptional(j, "Price", s.Price);
}

bool SkinInfo::IsLock() const { return PrefStore::GetInt(StoreKeys::SkinLockPrefix + ID, 1) == 1 && InitLock; }
void SkinInfo::SetIsLock(bool locked) const { PrefStore::SetInt(StoreKeys::SkinLockPrefix + ID, locked ? 1 : 0); }
bool SkinInfo::IsCurrent() const {
    return PrefStore::GetString(StoreKeys::CurrentSkins, SkinManager::DEFAULT_SKIN_ID) == ID;
}
