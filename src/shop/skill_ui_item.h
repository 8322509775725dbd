#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class Image;
class Text;
struct SkillInfo;

// One card of the shop's skill tab: the skill's picture, name and level, whether the adventure has
// unlocked it, its stock, and the buy and upgrade buttons.
class SkillUIItem : public Behaviour {
public:
    // Draws the card for `skillInfo` (again after every purchase attempt).
    void Setup(const SkillInfo* skillInfo);
    // One unit of stock for the skill's price, when the coins cover it.
    void OnBuyButtonClicked();
    // The next level for its price, when the coins cover it.
    void OnUpgradButtonClicked();

    Ref<Image> skillIconImage;
    Ref<Text> skillName;
    Ref<Text> lockAtLevelText;
    Ref<Text> descriptionText;
    Ref<Text> numberText;
    Ref<Button> upgradeButton;
    Ref<Button> buyButton;
    const SkillInfo* skill = nullptr;

    static constexpr Color LockedInk = Color(0.9f, 0.22f, 0.27f, 1);     // red
    static constexpr Color UnlockedInk = Color(0.26f, 0.67f, 0.55f, 1);  // green

protected:
    void Awake() override;
};
