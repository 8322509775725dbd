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
struct WeaponInfo;

// One weapon card of the shop: picture, name, reach and description, and a state button showing
// the price (locked), "Actived" (equipped) or "Select" (owned). Tapping a locked card asks to buy
// it; tapping an owned one equips it. Follows every change of the equipped weapon.
class WeaponUIItem : public Behaviour {
public:
    void SetUp(const WeaponInfo* weapon);
    void ShowLock();
    void ShowCurrent();
    void ShowNormal();
    void SetupInfo(const WeaponInfo* weapon);
    void OnIconButtonClicked();

    Ref<Text> nameText;
    Ref<Text> rangeText;
    Ref<Text> descriptionText;
    Ref<Image> weaponUiItemBg;
    Ref<Button> mainButton;
    const WeaponInfo* weapon = nullptr;
    Ref<Image> iconImage;
    Ref<GameObject> buttonObject;              // its image shows a state sprite; first child: the label
    std::array<std::string, 2> stateSprite;    // [0] normal or equipped button, [1] price button
    std::string lockStateSprite;               // background of a locked or owned card
    std::string selectedStateSprite;           // background of the equipped card
    float pulseDuration = 2;                   // seconds of one pulse of an affordable locked card
    static constexpr float PulseFrom = 0.94f;  // the scale each pulse grows from to full size
    Tween pulse;                               // running on an affordable locked card; at most one

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WeaponManager_OnCurrentWeaponChanged();
    void SetState(const std::string& background, const std::string& button, const std::string& label);
};

// The shortest decimal form of a reach ("0.5", "1", "2.25"), as the card shows it after "Range +".
std::string ShortestDecimal(float value);
