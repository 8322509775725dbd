#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class RectTransform;
class Text;
class Transform;

// The combo bonus: consecutive kills of different enemy kinds pay extra coins, shown as a label
// that flies from the fighter to the coin counter and pays when it lands.
class BonusCash : public Behaviour {
public:
    // Evaluates the combo after a kill (the caller has appended the kill's tag and counted it).
    void ShouldVisible();
    // A label on its way to the coins lands at once and pays (a Magnet pulled it in).
    void LandNow();

    std::string ComboEnemyKilled;  // one enemy tag per kill, newest last
    int isCombo2xGiven = 0;        // kills since the last double bonus
    std::vector<std::string> bonusCash2X{"12", "13", "21", "23", "31", "32"};
    std::vector<std::string> bonusCash3X{"123", "132", "213", "231", "312", "321"};
    Ref<RectTransform> bonusCash;  // home of the labels
    Ref<RectTransform> coinsTab;   // the coin counter the labels fly to
    Ref<Text> bonusCash2xText;     // its first child is a decoration shown while flying
    Ref<Text> bonusCash3xText;
    Ref<Text> bonusCash2xParticle;  // not read
    Ref<Transform> player;
    Vector3 previousState;   // local position of bonusCash at start
    Vector3 previousScale;   // local scale of bonusCash2xText at start
    int bonusCashValue = 0;  // coins paid when a label lands (read at landing)

protected:
    void Start() override;

private:
    void SetActiveTrue(Text* text);
    void Animation(Text* text);
    static bool EndsWithOneOf(const std::string& history, const std::vector<std::string>& endings, size_t length);
};
