#include "shop/skin_info.h"

#include "platform/pref_store.h"
#include "shop/skin_manager.h"

namespace {
template <class T>
void Opt(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const Json& j, SkinInfo& s) {
    j.at("ID").get_to(s.ID);
    Opt(j, "Icon", s.Icon);
    Opt(j, "Icon_Lock", s.Icon_Lock);
    Opt(j, "Icon_Select", s.Icon_Select);
    Opt(j, "InitLock", s.InitLock);
    Opt(j, "DisplayName", s.DisplayName);
    Opt(j, "SkinName", s.SkinName);
    Opt(j, "Description", s.Description);
    Opt(j, "Price", s.Price);
}
void to_json(Json& j, const SkinInfo& s) {
    j = Json{{"ID", s.ID},       {"Icon", s.Icon},       {"Icon_Lock", s.Icon_Lock},     {"Icon_Select", s.Icon_Select},
             {"InitLock", s.InitLock}, {"DisplayName", s.DisplayName}, {"SkinName", s.SkinName}, {"Description", s.Description},
             {"Price", s.Price}};
}

bool SkinInfo::IsLock() const { return PrefStore::GetInt("SKIN_" + ID, 1) == 1 && InitLock; }
void SkinInfo::SetIsLock(bool locked) const { PrefStore::SetInt("SKIN_" + ID, locked ? 1 : 0); }
bool SkinInfo::IsCurrent() const { return PrefStore::GetString("Current_Skins", SkinManager::DEFAULT_SKIN_ID) == ID; }
