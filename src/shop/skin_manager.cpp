#include "shop/skin_manager.h"

#include "platform/base/log.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"

Event<> SkinManager::OnSkinChanged;

void SkinManager::Awake() { Load(); }

void SkinManager::Load() {
    skins = Resources::LoadAll<SkinInfo>(RESOURCE_PATH);
    defaulSkin = nullptr;
    for (const SkinInfo& s : skins)
        if (s.ID == DEFAULT_SKIN_ID) defaulSkin = &s;
}

const SkinInfo* SkinManager::CurrentSkin() const {
    return GetSkinInfoBySkinName(PrefStore::GetString("Current_Skins", DEFAULT_SKIN_ID));
}

void SkinManager::SetCurrentSkin(const SkinInfo* skin) {
    PrefStore::SetString("Current_Skins", skin ? skin->ID : DEFAULT_SKIN_ID);
    OnSkinChanged.Raise();
}

const SkinInfo* SkinManager::GetSkinInfoBySkinName(const std::string& ID) const {
    for (const SkinInfo& s : skins)
        if (s.ID == ID) return &s;
    Log::Error("Skin ID:  " + ID + " not exist!!");
    return nullptr;
}

void SkinManager::UnlockSkin(const SkinInfo& skin) { skin.SetIsLock(false); }
