/*
 * Keeps two counters in memory and mirrors them to PrefStore: the Add and Remove methods change
 * the field, write it to the store, then raise the matching event with the new value. Awake
 * settles which instance survives, and Start loads both counters for that one alone.
 */
#include "services/data_manager.h"

#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"

Event<int> DataManager::FreeAdNumberUpdated;
Event<int> DataManager::PlayTimesUpdated;

void DataManager::Awake() {
    firstTimePlayGame = PrefStore::GetInt(StoreKeys::FirstTime) == 0;
    // Until the first battle has begun every launch starts these counters from nothing.
    if (firstTimePlayGame)
        for (const char* key : {StoreKeys::KillEnemies, StoreKeys::EndlessWa, StoreKeys::DoubleCoins,
                                StoreKeys::WinCount, StoreKeys::WaveEndless, StoreKeys::CountForAds})
            if (PrefStore::GetInt(key) != 0) PrefStore::SetInt(key, 0);  // an absent key reads 0 already
    if (Instance && Instance.get() != this) {
        // Returning here leaves Instance on the earlier copy; the checks in Start and OnDestroy
        // then keep this one from loading the counters or clearing the pointer.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void DataManager::Start() {
    if (Instance.get() == this) ResetFreeAds();
}

void DataManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void DataManager::ResetFreeAds() {
    _freeadnum = PrefStore::GetInt(StoreKeys::FreeAdsNumber, initialFreeAdNumber);
    // The field's current value doubles as the default, so with nothing stored the play count
    // stays as it is.
    _initialPlayTime = PrefStore::GetInt(StoreKeys::PlayTimes, _initialPlayTime);
}

void DataManager::StoreFreeAds() {
    PrefStore::SetInt(StoreKeys::FreeAdsNumber, _freeadnum);
    FreeAdNumberUpdated.Raise(_freeadnum);
}

void DataManager::AddFreeAdNumber(int amount) {
    _freeadnum = SaturatingAdd(_freeadnum, amount);
    StoreFreeAds();
}

void DataManager::RemoveFreeAdNumber(int amount) {
    _freeadnum -= amount;
    StoreFreeAds();
}

void DataManager::AddPlayTimes(int amount) {
    _initialPlayTime = SaturatingAdd(_initialPlayTime, amount);
    PrefStore::SetInt(StoreKeys::PlayTimes, _initialPlayTime);
    PlayTimesUpdated.Raise(_initialPlayTime);
}
