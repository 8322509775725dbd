// The long-lived managers of the ads layer, created at start-up from the "Managers" folder: the
// service adapter, the reward dispatcher with its backend, and the play counters.
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "services/ad_manager_vantor.h"
#include "services/ads_manager.h"
#include "services/data_manager.h"
#include "services/local_ads_backend.h"

namespace {
GameObject* BuildAdManagerVantor(Transform* parent) {
    GameObject* go = GameObject::Create("AdManagerVantor", parent);
    go->AddComponent<AdManagerVantor>();
    return go;
}

// One backend over the local advertising service as the primary; the secondary slot stays empty
// and counts as having nothing loaded.
GameObject* BuildAdsManager(Transform* parent) {
    GameObject* go = GameObject::Create("AdsManager", parent);
    GameObject* primary = GameObject::Create("primaryAdsGo", &go->transform());
    primary->AddComponent<Qarvel::ADS::LocalAdsBackend>();
    GameObject* secondary = GameObject::Create("secondaryAdsGo", &go->transform());
    auto* manager = go->AddComponent<Qarvel::ADS::AdsManager>();
    manager->primaryAdsGo = primary;
    manager->secondaryAdsGo = secondary;
    return go;
}

GameObject* BuildDataManager(Transform* parent) {
    GameObject* go = GameObject::Create("DataManager", parent);
    go->AddComponent<DataManager>();
    return go;
}

TemplateRegistrar vantor("Managers/AdManagerVantor", &BuildAdManagerVantor);
TemplateRegistrar adsManager("Managers/AdsManager", &BuildAdsManager);
TemplateRegistrar dataManager("Managers/DataManager", &BuildDataManager);
}  // namespace
