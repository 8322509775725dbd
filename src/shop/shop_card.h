#pragma once
#include <array>
#include <string>

#include "core/game_info.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/tween.h"
#include "platform/time/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Button;

// What a weapon card and a skin card of the shop share: name and description, the state button
// showing the price (locked), "Actived" (in use) or "Select" (owned), and the pulse of an
// affordable locked card. The base of the cards (Card is the subclass), which keep their
// background, state button and record under their own names and point at them with `Background`,
// `StateButton` and `Shown`.
template <class Card, class Record>
class ShopCard : public Behaviour {
public:
    void ShowLock() {
        const Record* record = self().*Card::Shown;
        if (!record) return;
        SetState(lockStateSprite, stateSprite[1], std::to_string(record->Price));
        // The pulse grows the card back to full size, so it starts a touch smaller; it is not taken
        // away when the coins later fall short.
        if (GameInfo::COIN.Value() >= record->Price && !pulse) {
            transform().SetLocalScale({PulseFrom, PulseFrom, 1});
            pulse = DOScale(transform(), 1.0f, pulseDuration).SetLoops(-1);
        }
    }
    void ShowCurrent() { SetState(selectedStateSprite, stateSprite[0], "Actived"); }
    void ShowNormal() { SetState(lockStateSprite, stateSprite[0], "Select"); }

    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Button> mainButton;
    std::array<std::string, 2> stateSprite;    // [0] normal or in-use button, [1] price button
    std::string lockStateSprite;               // background of a locked or owned card
    std::string selectedStateSprite;           // background of the card in use
    float pulseDuration = 2;                   // seconds of one pulse of an affordable locked card
    static constexpr float PulseFrom = 0.94f;  // the scale each pulse grows from to full size
    Tween pulse;                               // running on an affordable locked card; at most one

private:
    void SetState(const std::string& background, const std::string& button, const std::string& label) {
        if (Image* image = (self().*Card::Background).get()) image->sprite = background;
        GameObject* buttonObject = (self().*Card::StateButton).get();
        if (!buttonObject) return;
        if (auto* image = buttonObject->GetComponent<Image>()) image->sprite = button;
        const auto& children = buttonObject->transform().children();
        if (!children.empty())
            if (auto* text = children.front()->gameObject()->GetComponent<Text>()) text->text = label;
    }

    const Card& self() const { return static_cast<const Card&>(*this); }
};
