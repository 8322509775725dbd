#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/message_receiver.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Button;
class GameObject;
class Text;

// One row of the achievements list: name, progress line ("12/50", capped at the target), payout and
// the claim button, or the claimed mark. A claim is stored and paid at once, in one save, so it is
// paid exactly once however the row's animation ends; the animation only plays the cue, refreshes
// the panel's coin count and takes the row away. Claims are logged as `achievement` events
// {id, action: "claimed", then "paid"}.
class AchiementItem : public Behaviour, public MessageReceiver {
public:
    void SetValueAchi(float id, const std::string& infor1, const std::string& infor2, const std::string& key,
                      float progress, float money);
    // Bound to btn_Money.
    void OnClickMoney();
    // Started by the row's "On" animation.
    Routine ADoneNow();
    // For an event of the row's animation.
    void DisActiveBtn();

    bool ReceiveMessage(const std::string& name) override;

    Ref<Text> text_infor;
    Ref<Text> text_Money;
    Ref<Text> text_Name;
    Ref<Button> btn_Money;
    std::string KeyPlayerpref;
    float TargetProgress = 0;
    float Money = 0;
    float Id = 0;
    Ref<GameObject> DoneAchi;
    Ref<GameObject> Icon;        // not read
    Ref<GameObject> BorderAchi;  // not read

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine StartDone();
};
