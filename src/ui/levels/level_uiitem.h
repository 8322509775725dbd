#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer_handlers.h"

class Button;
class Image;
class Text;

// One level of the level select: its label, lock, boss icon and best star rating. Tapping an
// unlocked level starts it in place; a locked one (whose button takes no taps) answers the tap
// itself: it shakes, plays the lock cue and names the level whose win opens it. Its fourth child is
// the current-level marker.
class LevelUIItem : public Behaviour, public PointerListener {
public:
    void Setup(int level);
    // "map.step": level 1 reads 1.1, level 10 reads 2.0, level 50 reads 6.0.
    static std::string GetDisplayLevel(int level);
    void SetStars();
    void OnSelectButtonClicked();
    // The answer of a locked level: logged as `level_locked` {level, opener}.
    void AnswerLocked();
    void OnPointerClick(const PointerEventData& e) override;
    // Whether the "_"-separated list holds `level` as one of its entries ("11_" does not hold 1).
    static bool ListHolds(const std::string& list, int level);

    int Level() const { return level_; }

    std::string completeSprite = "button";
    std::string lockSprite = "button_grey";
    Ref<Image> stateImage;
    Ref<Button> selectButton;
    Ref<GameObject> line;  // optional connector towards this level
    Ref<Text> levelText;
    Ref<GameObject> lockIcon;
    Ref<GameObject> stars;
    Color lineColor = Color(0.35f, 0.37f, 0.42f, 1);  // connector of a locked level
    Ref<GameObject> bossIcon;
    float ShakeSeconds = 0.35f;  // real seconds of a locked level's shake
    float ShakeWidth = 16;       // canvas units of its first swing

protected:
    void Awake() override;
    void OnDisable() override;  // a shake cut short leaves the level where it stood

private:
    Routine Shake();
    int level_ = 0;
    bool shaking_ = false;
    Vector2 restAt_{};  // where the shake started, and ends
};
