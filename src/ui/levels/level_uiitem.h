#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class Button;
class Image;
class Text;

// One level of the level select: its label, lock, boss icon and best star rating. Tapping an
// unlocked level starts it in place. Its fourth child is the current-level marker.
class LevelUIItem : public Behaviour {
public:
    void Setup(int level);
    // "map.step": level 1 reads 1.1, level 10 reads 2.0, level 50 reads 6.0.
    static std::string GetDisplayLevel(int level);
    void SetStars();
    void OnSelectButtonClicked();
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

protected:
    void Awake() override;

private:
    int level_ = 0;
};
