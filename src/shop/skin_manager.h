#pragma once
#include <string>
#include <vector>

#include "platform/object/event.h"
#include "shop/catalogue.h"
#include "shop/skin_info.h"

// Every skin record, loaded once, and which one the fighter wears. Lives from its first use to the
// end of the program; the worn skin and each lock are kept in the store.
class SkinManager : public Catalogue<SkinManager, SkinInfo> {
public:
    static Event<> OnSkinChanged;  // raised after the worn skin is stored
    static inline const std::string RESOURCE_PATH = "Players";
    static inline const std::string DEFAULT_SKIN_ID = "-1";

    // The record named by "Current_Skins" (default "-1"). An ID that names no loaded record is
    // logged as an error and the default skin (the first one when "-1" is missing too) is worn and
    // stored instead; nullptr only when no skin loaded at all.
    const SkinInfo* CurrentSkin() const;
    // Stores the record's ID ("-1" for none) and raises OnSkinChanged.
    void SetCurrentSkin(const SkinInfo* skin);
    // Matches on the ID, whatever the name says.
    const SkinInfo* GetSkinInfoBySkinName(const std::string& ID) const;
    void UnlockSkin(const SkinInfo& skin);

    void Load();

    const SkinInfo* defaulSkin = nullptr;  // the record with ID "-1"
    std::vector<SkinInfo> skins;           // load (name) order

protected:
    void Awake() override;

private:
    friend Catalogue;
    static const CatalogueKind Kind;
    static constexpr auto Records = &SkinManager::skins;
    static constexpr auto Default = &SkinManager::defaulSkin;
};
