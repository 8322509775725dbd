/*
 * Draws one skill card from its record and the stored state, and sells stock and upgrades. Both
 * click handlers take the same path: compare the coins with the price, pay, store the new stock or
 * level, log the purchase, then run Setup again. The card is thus redrawn from what was stored,
 * and a refused purchase simply shows the old values.
 */
#include "shop/skill_ui_item.h"

#include <string>

#include "core/game_info.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/skill_info.h"

namespace {
// A missing button gives nullptr like a missing label, so callers need just one test.
Text* Caption(Button* button) { return button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr; }
}  // namespace

void SkillUIItem::Awake() {
    if (buyButton) buyButton->onClick.Subscribe(this, &SkillUIItem::OnBuyButtonClicked);
    if (upgradeButton) upgradeButton->onClick.Subscribe(this, &SkillUIItem::OnUpgradButtonClicked);
}

void SkillUIItem::Setup(const SkillInfo* skillInfo) {
    // Kept for the click handlers, which do nothing while it is null.
    skill = skillInfo;
    if (!skill) return;
    if (descriptionText) descriptionText->text = skill->Description;
    if (skillIconImage) skillIconImage->sprite = skill->Icon;
    if (Text* t = Caption(buyButton.get())) t->text = "Buy " + std::to_string(skill->Price);
    if (numberText) numberText->text = std::to_string(skill->Number());

    // Setup may run on a card last drawn in the other state, so both branches set the name, lock
    // text, icon and buy button. The unlocked branch leaves the upgrade button to the block below,
    // which knows whether a next level exists.
    if (skill->Islock()) {
        if (upgradeButton) upgradeButton->interactable = false;
        if (buyButton) buyButton->interactable = false;
        if (lockAtLevelText) {
            lockAtLevelText->color = LockedInk;
            lockAtLevelText->text = "(Requip level " + std::to_string(skill->UnlockLevel) + " to unlock)";
        }
        if (skillIconImage) skillIconImage->sprite = skill->DisalbeIcon;
        if (skillName) skillName->text = skill->SkillName;
    } else {
        if (skillName) skillName->text = skill->SkillName + " (l.v " + std::to_string(skill->CurrentLevel()) + ")";
        if (lockAtLevelText) {
            lockAtLevelText->color = UnlockedInk;
            lockAtLevelText->text = "(Unlocked)";
        }
        if (skillIconImage) skillIconImage->sprite = skill->Icon;
        if (buyButton) buyButton->interactable = true;
    }

    // Runs for locked skills too, so their card already shows the next price while its button
    // stays off. With two entries, level 1 offers UpGrades[1] and level 2 reads "Max Level"; a
    // skill with one entry reads "Max Level" from level 1.
    if (skill->IsMaxedUpgrade()) {
        if (upgradeButton) upgradeButton->interactable = false;
        if (Text* t = Caption(upgradeButton.get())) t->text = "Max Level";
    } else if (const UpgradeSkillInfo* next = skill->GetNextUpgrade()) {
        if (Text* t = Caption(upgradeButton.get())) t->text = "Upgrade " + std::to_string(next->Price);
        // A card that was maxed or locked before (another visit) takes taps again once available.
        if (upgradeButton && !skill->Islock()) upgradeButton->interactable = true;
    }
}

void SkillUIItem::OnBuyButtonClicked() {
    if (!skill) return;
    // Read once, so the test and the subtraction use the same balance: 1500 coins and a price of
    // 1000 leave 500.
    const int coins = GameInfo::COIN.Value();
    if (coins >= skill->Price) {
        GameInfo::COIN.SetValue(coins - skill->Price);
        skill->SetNumber(skill->Number() + 1);
        // The balance is read again here, so the event carries the coins left after paying.
        EventLog::Emit("purchase", Json{{"kind", "skill"},
                                        {"id", skill->SkillName},
                                        {"price", skill->Price},
                                        {"coins", GameInfo::COIN.Value()}});
    }
    Setup(skill);
}

void SkillUIItem::OnUpgradButtonClicked() {
    if (!skill) return;
    // Looked up from the stored level at the tap, not taken from the caption, so the price paid
    // belongs to the level about to be reached.
    const UpgradeSkillInfo* next = skill->GetNextUpgrade();
    if (!next) return;  // maxed: the button is off, but a call from elsewhere changes nothing
    const int coins = GameInfo::COIN.Value();
    if (coins >= next->Price) {
        const int price = next->Price;
        GameInfo::COIN.SetValue(coins - price);
        // From level 1 the player has paid UpGrades[1].Price and level 2 is stored; Setup then
        // offers UpGrades[2] if there is one.
        skill->SetCurrentLevel(skill->CurrentLevel() + 1);
        EventLog::Emit(
            "purchase",
            Json{{"kind", "upgrade"}, {"id", skill->SkillName}, {"price", price}, {"coins", GameInfo::COIN.Value()}});
    }
    Setup(skill);
}
