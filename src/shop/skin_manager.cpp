#include "shop/skin_manager.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"

Event<> SkinManager::OnSkinChanged;

void SkinManager::Awake() { Load(); }

void SkinManager::Load() {
    skins = Resources::LoadAll<SkinInfo>(RESOURCE_PATH);
    defaulSkin = nullptr;
    for (const SkinInfo& s : skins)
        if (s.ID == DEFAULT_SKIN_ID) defaulSkin = &s;
}

const SkinInfo* SkinManager::CurrentSkin() const {
    const std::string stored = PrefStore::GetString(StoreKeys::CurrentSkins, DEFAULT_SKIN_ID);
    if (const SkinInfo* s = GetSkinInfoBySkinName(stored)) return s;
    // As with weapons: a stale ID falls back to the default skin (the first one when "-1" is
    // missing too), which is stored so the error is told once.
    const SkinInfo* fallback = defaulSkin;
    if (!fallback && !skins.empty()) {
        if (stored != DEFAULT_SKIN_ID) Log::Error("Skin ID:  " + DEFAULT_SKIN_ID + " not exist!!");
        fallback = &skins.front();
    }
    if (fallback) PrefStore::SetString(StoreKeys::CurrentSkins, fallback->ID);
    return fallback;
}

void SkinManager::SetCurrentSkin(const SkinInfo* skin) {
    const std::string id = skin ? skin->ID : DEFAULT_SKIN_ID;
    PrefStore::SetString(StoreKeys::CurrentSkins, id);
    EventLog::Emit("equip", Json{{"kind", "skin"}, {"id", id}});
    OnSkinChanged.Raise();
}

const SkinInfo* SkinManager::GetSkinInfoBySkinName(const std::string& ID) const {
    for (const SkinInfo& s : skins)
        if (s.ID == ID) return &s;
    Log::Error("Skin ID:  " + ID + " not exist!!");
    return nullptr;
}

void SkinManager::UnlockSkin(const SkinInfo& skin) { skin.SetIsLock(false); }
