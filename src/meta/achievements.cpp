/*
 * Builds the achievement rows from the authored list and shows the coin balance. Start builds the
 * rows, wires the back button and finds the menu's manager by its tag. UpdateAchi decides the
 * order, and Instantiate_itemAchi spawns and fills one row at a time. A claimed row calls back
 * into AUpdateTextCoinNow once its animation is through.
 */
#include "meta/achievements.h"

#include "core/game_info.h"
#include "meta/achiement_item.h"
#include "meta/achievemen_manager.h"
#include "platform/animation/animator.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/object/object_pool.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/coins/number_format.h"

void Achievements::Start() {
    // UpdateAchi adds rows without removing earlier ones, so a second run would list everything
    // twice; count prevents that.
    if (count == 0) {
        isLoadDone = false;
        UpdateAchi();
        ++count;
    }
    if (btn_Back) btn_Back->onClick.Subscribe(this, &Achievements::OnClickBack);
    if (GameObject* holder = GameObject::FindWithTag(AchievemenManager::Tag))
        _achievementManager = holder->GetComponent<AchievemenManager>();
    UpdateTextCoin();
}

void Achievements::OnDestroy() {
    if (btn_Back) btn_Back->onClick.Unsubscribe(this, &Achievements::OnClickBack);
}

void Achievements::UpdateAchi() {
    const int n = static_cast<int>(achi.size());
    // The three conditions exclude each other, so an achievement gets one row. With 0 claimed, 1
    // claimable and 2 in progress the rows come out as 1, 2, 0.
    for (int i = 0; i < n; ++i)
        if (AchievementRules::IsClaimable(i, achi[i])) Instantiate_itemAchi(i);
    for (int i = 0; i < n; ++i)
        if (!AchievementRules::IsClaimed(i) && !AchievementRules::IsClaimable(i, achi[i])) Instantiate_itemAchi(i);
    for (int i = 0; i < n; ++i)
        if (AchievementRules::IsClaimed(i)) Instantiate_itemAchi(i);
    isLoadDone = true;
}

void Achievements::Instantiate_itemAchi(int i) {
    if (!AchievementItem || i < 0 || i >= static_cast<int>(achi.size())) return;
    GameObject* row = ObjectPool::Spawn(*AchievementItem);
    if (!row) return;
    row->SetName("Achievement" + std::to_string(i));  // scripts click "Achievement3/btn_Money"
    // A row keeps the template's scale and x and y; the list's layout places it in its slot.
    const Vector3 local = row->transform().localPosition();
    if (panel_AchiScroll) row->transform().SetParent(&panel_AchiScroll->transform(), false);
    // Uses the position read before the parent changed, with z flattened to 0.
    row->transform().SetLocalPosition({local.x, local.y, 0});
    // Puts a reused row at the end too, so the rows' order follows the order of the calls.
    row->transform().SetAsLastSibling();
    // A reused row may still hold the last pose of its claim animation; Rebind returns it to the
    // start.
    if (auto* animator = row->GetComponent<Animator>()) animator->Rebind();
    const Achievement& a = achi[i];
    if (auto* item = row->GetComponent<AchiementItem>())
        item->SetValueAchi(static_cast<float>(i), a.infor1, a.infor2, a.key, static_cast<float>(a.totalProgress),
                           static_cast<float>(a.money));
}

void Achievements::UpdateTextCoin() {
    if (TextCoin) TextCoin->text = FormatN0(GameInfo::COIN.Value());
}

void Achievements::AUpdateTextCoinNow() { UpdateTextCoin(); }

void Achievements::OnClickBack() {
    // Does not close the panel; it only has the manager count the badge again after its delay.
    if (_achievementManager) _achievementManager->LoadAchi();
}

Routine Achievements::ASetActiveFalse() {
    gameObject()->SetActive(false);
    co_await NextFrame();
}

bool Achievements::ReceiveMessage(const std::string& name) {
    if (name == "ASetActiveFalse") {
        StartRoutine(ASetActiveFalse());
        return true;
    }
    return false;
}
