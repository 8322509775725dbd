#pragma once
#include <array>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Transform;

// The first-encounter hint over an enemy: a panel for the side to tap with a pulsing hand, shown
// while the overlay object is active. Index 0 of the panels and hands serves an enemy on the right
// (Side 1), index 1 any other side.
class TutorialMode : public Behaviour {
public:
    void Initilize(int side) { Side = side; }
    void TutorialModeSideChange();           // hides the panel, shows it again 0.5 s later
    void TutorialModeSideChangeForEnemy3();  // hides the panel and turns to the other side
    void TutorialModeStatusOn();
    void AnimateTutorialHand();

    int Side = 1;  // +1 right, -1 left: the side of the enemy it teaches
    std::array<Ref<GameObject>, 2> TutorialPanels;
    // The hint lives over the enemy in the world, so its hands are plain transforms.
    std::array<Ref<Transform>, 2> TutorialHands;
    Ref<GameObject> _mark;  // the parent's second child, found on each hand animation

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Index() const { return Side == 1 ? 0 : 1; }
    void SetPanel(bool active);
    void BuildDefaultPanels();
    static void Pulse(Transform& t);
    Routine StatusOnLater();
};
