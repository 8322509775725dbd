#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"

class CanvasGroup;
class Image;
class RectTransform;
class Transform;

// The entrance of a panel: its images fade in, the backdrop darkens and the content shrinks from a
// large size to normal (or, bound where a panel wants it, the panel slides in from below). Every
// tween runs in real time, so a panel opened at time scale 0 still appears.
class DialogAppearEffect : public Behaviour {
public:
    static constexpr float BlackScreenAlpha = 0.5859375f;

    void ScaleEffect();  // run on every enable
    void MoveEffect();

    Event<> OnShowComplete;              // raised when the entrance ends
    float DelayTime = 0;                 // seconds before the slide-in
    Ease easeType = Ease::InOutSine;     // of the slide-in
    float moveTime = 0.5f;               // seconds
    std::vector<Ref<Image>> images;      // collected at creation
    Ref<Transform> content;              // the panel body that is scaled
    float StartSize = 4;                 // scale of content before the entrance
    Ease scaleType = Ease::InOutBounce;  // held, not applied
    float scaleDuaration = 0.35f;        // seconds of the fades and the scaling
    Ref<GameObject> lightGo;             // hidden at creation
    Ref<Image> blackScreen;              // the darkening backdrop
    Ref<CanvasGroup> pressLock;          // on the panel; not interactable while the entrance runs

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void LockPresses();
    void EndEntrance();
};
