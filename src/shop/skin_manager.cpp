/*
 * These methods give skin names to the record handling inherited from Catalogue, and Kind tells
 * that base which folder, store key and event belong to skins.
 */
#include "shop/skin_manager.h"

#include "core/store_keys.h"

Event<> SkinManager::OnSkinChanged;
const CatalogueKind SkinManager::Kind{
    .resourcePath = RESOURCE_PATH,
    .defaultId = DEFAULT_SKIN_ID,
    .currentKey = StoreKeys::CurrentSkins,
    .changed = OnSkinChanged,
    .logName = "Skin",
    .eventKind = "skin",
};

void SkinManager::Awake() { Load(); }
void SkinManager::Load() { LoadRecords(); }
const SkinInfo* SkinManager::CurrentSkin() const { return CurrentRecord(); }
void SkinManager::SetCurrentSkin(const SkinInfo* skin) { SetCurrentRecord(skin); }
const SkinInfo* SkinManager::GetSkinInfoBySkinName(const std::string& ID) const { return RecordByID(ID); }
// Only the lock is stored; wearing the skin and raising OnSkinChanged take a separate
// SetCurrentSkin.
void SkinManager::UnlockSkin(const SkinInfo& skin) { skin.SetIsLock(false); }
