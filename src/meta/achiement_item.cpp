/*
 * Fills a row of the achievements list from the stored progress counter and pays its coins when
 * the claim button is tapped. SetValueAchi must run before a tap, since OnClickMoney works from
 * the Id and Money it stored. Payment and save finish inside the tap; StartDone then triggers the
 * animation, whose events come back by name through ReceiveMessage to refresh the panel and hide
 * the row.
 */
#include "meta/achiement_item.h"

#include <cmath>
#include <cstdio>

#include "audio/sound_manager.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/saturating_add.h"
#include "meta/achievement.h"
#include "meta/achievements.h"
#include "platform/animation/animator.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"

namespace {
// Whole values without decimals ("50"), others as short as they read ("2.5").
std::string Plain(float value) {
    char buf[32];
    // %g keeps at most six significant digits; only fractions go that way, so a whole 1234567
    // prints in full and not as 1.23457e+06.
    if (value == std::floor(value))
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

void Emit(int id, const char* action) { EventLog::Emit("achievement", Json{{"id", id}, {"action", action}}); }
}  // namespace

void AchiementItem::Awake() {
    if (btn_Money) btn_Money->onClick.Subscribe(this, &AchiementItem::OnClickMoney);
}

void AchiementItem::OnDestroy() {
    if (btn_Money) btn_Money->onClick.Unsubscribe(this, &AchiementItem::OnClickMoney);
}

void AchiementItem::SetValueAchi(float id, const std::string& infor1, const std::string& infor2, const std::string& key,
                                 float progress, float money) {
    TargetProgress = progress;
    KeyPlayerpref = key;
    Id = id;
    Money = money;
    if (text_Money) text_Money->text = FormatN0(static_cast<long long>(money));
    if (text_Name) text_Name->text = infor1;
    if (btn_Money) btn_Money->gameObject()->SetActive(true);  // a recycled row may have hidden it
    const float value = static_cast<float>(PrefStore::GetInt(key));
    float shown = value;
    // With a target of 50, a counter of 12 shows 12/50 with the button dead, and 63 shows 50/50
    // with the button live unless the claim is already stored. Both branches set button and mark,
    // because a recycled row still carries the state of its last use.
    if (value < progress) {
        if (btn_Money) btn_Money->interactable = false;
        if (DoneAchi) DoneAchi->SetActive(false);
    } else {
        shown = progress;  // the display stops at the target
        const bool claimed = AchievementRules::IsClaimed(static_cast<int>(id));
        if (btn_Money) btn_Money->interactable = !claimed;
        if (DoneAchi) DoneAchi->SetActive(claimed);
    }
    if (text_infor)
        text_infor->text = infor1 + " <color=yellow>" + Plain(shown) + "/" + Plain(progress) + "</color> " + infor2;
}

void AchiementItem::OnClickMoney() {
    const int id = static_cast<int>(Id);
    if (AchievementRules::IsClaimed(id)) return;  // a second tap before the row goes pays nothing
    IfAlive(&SoundManager::PlayClickSound);
    if (DoneAchi) DoneAchi->SetActive(true);
    if (btn_Money) btn_Money->interactable = false;
    // The mark goes in before the coins: from here on IsClaimed turns a repeated tap away.
    PrefStore::SetInt(AchievementRules::ClaimedKey(id), 1);
    Emit(id, "claimed");
    // Paid with the claim, in the same save: the row's animation may never get to run.
    GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), static_cast<int>(Money)));
    PrefStore::Save();
    Emit(id, "paid");
    StartRoutine(StartDone());
}

Routine AchiementItem::StartDone() {
    co_await RealSeconds(0.5f);
    IfAlive(&SoundManager::PlaySwooh);
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("On");
}

Routine AchiementItem::ADoneNow() {
    IfAlive(&SoundManager::CoinPickup);
    if (auto* panel = gameObject()->GetComponentInParent<Achievements>()) panel->AUpdateTextCoinNow();
    gameObject()->SetActive(false);
    // A co_await in the body is what makes this a coroutine, so ReceiveMessage can start it as a
    // Routine.
    co_await NextFrame();
}

void AchiementItem::DisActiveBtn() {
    if (btn_Money) btn_Money->gameObject()->SetActive(false);
}

bool AchiementItem::ReceiveMessage(const std::string& name) {
    if (name == "ADoneNow") {
        StartRoutine(ADoneNow());
        return true;
    }
    if (name == "DisActiveBtn") {
        DisActiveBtn();
        return true;
    }
    return false;
}
