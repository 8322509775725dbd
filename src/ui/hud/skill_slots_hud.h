#pragma once
#include <array>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class CooldownRing;
class Image;
class Text;

// The battle HUD's three skill slot keys: each shows its skill's icon, the stock left and a ring
// for the rest still to run, and nothing at all while its slot is empty or the fight offers no
// slots (a duel). A press goes to BattleSkills; a refused one shakes its key under a red wash, a
// taken one swells it and names the skill in large letters above the row. Its animations run in
// real time, so slow motion does not drag them.
class SkillSlotsHud : public Behaviour {
public:
    // The widgets of one slot key.
    struct SlotView {
        Ref<Button> button;  // the key, named "skillSlot0" to "skillSlot2"
        Ref<Image> icon;
        Ref<Text> stockText;
        Ref<CooldownRing> ring;
        Ref<Image> refusal;  // the red wash of a refused press
        Vector2 home;        // the key's anchored position at rest
        float shake = 0;     // seconds (real) of the refusal's answer still to run
        float swell = 0;     // seconds (real) of the press's answer still to run
    };
    static constexpr float ShakeTime = 0.35f;
    static constexpr float SwellTime = 0.25f;
    static constexpr float CaptionTime = 0.9f;

    std::array<SlotView, 3> slots;
    Ref<Text> caption;  // the name of the skill just used, over the row

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refused(int slot);
    void Taken(int slot);
    void Press(int slot);

    float captionLeft_ = 0;  // seconds (real)
    bool subscribed_ = false;
};
