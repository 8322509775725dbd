#pragma once
#include <array>
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/tween.h"

class Button;
class Image;
class Text;
struct SkinInfo;

// One skin card of the shop, laid out as a weapon card without the reach: the price (locked),
// "Actived" (worn) or "Select" (owned). Tapping a locked card asks to buy it; tapping an owned one
// puts it on, and tapping the worn one does nothing. Follows every change of the worn skin.
class SkinUIItem : public Behaviour {
public:
    void SetUp(const SkinInfo* skin);
    void ShowLock();
    void ShowCurrent();
    void ShowNormal();
    void DiplayInfo(const SkinInfo* skin);
    void OnIconButtonClicked();

    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Image> skinUiItemBg;
    Ref<Button> mainButton;
    const SkinInfo* skin = nullptr;
    Ref<Image> skinIconImage;
    Ref<GameObject> buttinObject;            // its image shows a state sprite; first child: the label
    std::array<std::string, 2> stateSprite;  // [0] normal or worn button, [1] price button
    std::string lockStateSprite;             // background of a locked or owned card
    std::string selectedStateSprite;         // background of the worn card
    float pulseDuration = 2;                 // seconds of one pulse of an affordable locked card
    static constexpr float PulseFrom = 0.94f;
    Tween pulse;  // running on an affordable locked card; at most one

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SkinManager_OnSkinChanged();
    void SetState(const std::string& background, const std::string& button, const std::string& label);
};
