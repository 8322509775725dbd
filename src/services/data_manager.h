#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"

// The play counter that gates the menu's and the pause dialog's interstitials ("PlayTimes") and the
// free-coin video allowance ("FreeAdsNumber"). One instance lives for the whole run; a later copy
// removes itself at once.
class DataManager : public Behaviour {
public:
    static inline Ref<DataManager> Instance;
    static Event<int> FreeAdNumberUpdated;  // the new allowance after each change
    static Event<int> PlayTimesUpdated;     // the new play count after each change

    // Read and write the counters without storing them.
    int FreeAdNumber() const { return _freeadnum; }
    void SetFreeAdNumber(int value) { _freeadnum = value; }
    int PlayTimes() const { return _initialPlayTime; }
    void SetPlayTimes(int value) { _initialPlayTime = value; }

    // Both counters again from the store.
    void ResetFreeAds();
    void AddFreeAdNumber(int amount);
    void RemoveFreeAdNumber(int amount);
    // Called with 1 on every won and every lost battle.
    void AddPlayTimes(int amount);

    bool firstTimePlayGame = false;  // "FIRSTTIME" was 0 when this was created
    int initialFreeAdNumber = 10;    // allowance while none is stored
    int _freeadnum = 0;
    int _initialPlayTime = 0;  // battles finished

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StoreFreeAds();
};
