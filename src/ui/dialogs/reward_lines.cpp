/*
 * Switches a result panel between its single and doubled coin lines, and makes the second payment
 * through the function the caller passes.
 */
#include "ui/dialogs/reward_lines.h"

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"
#include "ui/coins/stack_add_gold_controller.h"

void RewardLines::ShowSingle() const {
    if (last) last->SetActive(true);
    if (doubled) doubled->SetActive(false);
}

void RewardLines::ShowDoubled(int amount, void (*pay)(int)) const {
    IfAlive(&SoundManager::CoinPickup);
    pay(amount);
    // For an amount of 700 the total reads 2 * 700 = 1400, though only another 700 is paid here.
    if (doubleCoinTxt) doubleCoinTxt->text = FormatN0(2 * amount);
    if (lastCoinTxt) lastCoinTxt->text = FormatN0(amount);
    if (last) last->SetActive(false);
    if (doubled) doubled->SetActive(true);
}

void PayThroughCountUp(int amount) { IfAlive(&StackAddGoldController::AddCoin, amount); }
