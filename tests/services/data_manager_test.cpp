/*
 * Checks how DataManager's counters move between memory, the preference store and its static
 * update events. Each test prepares the store first and then calls Create, because the manager
 * reads and, on a first launch, clears the store as it comes up. Later assertions read both the
 * manager and PrefStore to tell a stored change from one held only in memory.
 */
#include "services/data_manager.h"

#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "support/game_fixture.h"

class DataManagers : public GameFixture {
protected:
    static DataManager* Create() {
        auto* d = GameObject::Create("DataManager")->AddComponent<DataManager>();
        TickFrames(1);
        return d;
    }
};

TEST_F(DataManagers, EveryLaunchBeforeTheFirstBattleZeroesTheCounters) {
    const char* keys[] = {"KillEnemies", "EndlessWa", "DoubleCoins", "Wincount", "WaveEndless", "CountForAds"};
    for (const char* k : keys) PrefStore::SetInt(k, 5);
    PrefStore::SetInt("PlayTimes", 5);
    EXPECT_TRUE(Create()->firstTimePlayGame);
    for (const char* k : keys) EXPECT_EQ(PrefStore::GetInt(k), 0) << k;
    EXPECT_EQ(PrefStore::GetInt("PlayTimes"), 5) << "not one of them";

    // Starts over within the same test, so the second half differs only in having FIRSTTIME set
    // before the manager is created.
    ResetGame();
    PrefStore::SetInt("FIRSTTIME", 1);
    for (const char* k : keys) PrefStore::SetInt(k, 5);
    EXPECT_FALSE(Create()->firstTimePlayGame);
    for (const char* k : keys) EXPECT_EQ(PrefStore::GetInt(k), 5) << k;
}

TEST_F(DataManagers, CountersStartFromTheStoreOrTheirDefaultsAndAreStoredOnEveryChange) {
    DataManager* d = Create();
    EXPECT_EQ(d->FreeAdNumber(), 10);
    EXPECT_EQ(d->PlayTimes(), 0);
    std::vector<int> plays, free;
    DataManager::PlayTimesUpdated.Subscribe(&plays, [&plays](int v) { plays.push_back(v); });
    DataManager::FreeAdNumberUpdated.Subscribe(&free, [&free](int v) { free.push_back(v); });
    // Free ads start at the default 10, so removing 3 gives 7 and adding 1 gives 8; each event
    // carries the new total, not the difference.
    d->AddPlayTimes(1);
    d->AddPlayTimes(1);
    d->RemoveFreeAdNumber(3);
    d->AddFreeAdNumber(1);
    // The handlers write into local vectors, and the events are static, so they must be removed
    // before the vectors go out of scope.
    DataManager::PlayTimesUpdated.Unsubscribe(&plays);
    DataManager::FreeAdNumberUpdated.Unsubscribe(&free);
    EXPECT_EQ(plays, (std::vector<int>{1, 2}));
    EXPECT_EQ(free, (std::vector<int>{7, 8}));
    EXPECT_EQ(PrefStore::GetInt("PlayTimes"), 2);
    EXPECT_EQ(PrefStore::GetInt("FreeAdsNumber"), 8);

    d->SetPlayTimes(40);  // not stored
    // Afterwards both counters read what the store holds, 2 and 8, and the 40 is gone.
    d->ResetFreeAds();
    EXPECT_EQ(d->PlayTimes(), 2);
    EXPECT_EQ(d->FreeAdNumber(), 8);
}

TEST_F(DataManagers, ALaterCopyRemovesItselfWithinTheFrame) {
    DataManager* first = Create();
    GameObject* copy = GameObject::Create("DataManager (copy)");
    copy->AddComponent<DataManager>();
    TickFrames(1);
    EXPECT_EQ(DataManager::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<DataManager>(true).size(), 1u);
}
