/*
 * Counts result dialogs in the store and asks for an interstitial once the count reaches the
 * caller's limit.
 */
#include "ui/dialogs/interstitial_cadence.h"

#include "core/if_alive.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "services/ad_manager_vantor.h"

// From a stored 0 with showAt 3, three calls raise the count to 3 and the fourth asks for the ad
// and resets it.
void AdvanceInterstitialCadence(int showAt) {
    const int count = PrefStore::GetInt(StoreKeys::CountForAds);
    if (count >= showAt) {
        IfAlive(&AdManagerVantor::ShowInsterstital);
        PrefStore::SetInt(StoreKeys::CountForAds, 0);
    } else {
        PrefStore::SetInt(StoreKeys::CountForAds, count + 1);
        PrefStore::Save();
    }
}
