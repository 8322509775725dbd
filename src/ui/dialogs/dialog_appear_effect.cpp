/*
 * Plays a panel's entrance and blocks presses until it ends. Awake puts the images and content
 * into their starting look, and each enable then runs ScaleEffect; MoveEffect is a separate slide
 * that must be called. Both lock the panel through its CanvasGroup, and both finish in
 * EndEntrance, which unlocks it and raises OnShowComplete.
 */
#include "ui/dialogs/dialog_appear_effect.h"

#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/time/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void DialogAppearEffect::Awake() {
    images.clear();
    for (Image* image : gameObject()->GetComponentsInChildren<Image>(false)) {
        // The tint is replaced by white as well as made transparent, so a colour set on the image
        // beforehand is lost.
        image->color = Color(1, 1, 1, 0);
        images.push_back(image);
    }
    if (content) content->SetLocalScale({StartSize, StartSize, StartSize});
    if (lightGo) lightGo->SetActive(false);
    pressLock = GetComponent<CanvasGroup>();
    if (!pressLock) pressLock = gameObject()->AddComponent<CanvasGroup>();
}

void DialogAppearEffect::LockPresses() {
    if (pressLock) pressLock->interactable = false;
}

void DialogAppearEffect::EndEntrance() {
    if (pressLock) pressLock->interactable = true;
    OnShowComplete.Raise();
}

void DialogAppearEffect::OnEnable() { ScaleEffect(); }

void DialogAppearEffect::ScaleEffect() {
    // Locked only with content present, because the unlock hangs on the content's scale tween;
    // without it the panel would stay locked for good.
    if (content) LockPresses();
    for (const Ref<Image>& image : images)
        if (image) DOFade(*image, 1, scaleDuaration).SetUpdate(true);
    if (blackScreen) DOFade(*blackScreen, BlackScreenAlpha, scaleDuaration).SetUpdate(true);
    if (content) {
        // The tween may finish after the panel is destroyed, so the callback holds a Ref and tests
        // it.
        Ref<DialogAppearEffect> self = this;
        DOScale(*content, 1, scaleDuaration).SetUpdate(true).OnComplete([self] {
            if (self) self->EndEntrance();
        });
    }
}

void DialogAppearEffect::MoveEffect() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The resting place is read before the panel is shifted, as it is the target of the slide.
    const Vector3 shown = transform().position();
    // Half the screen, a margin of 100 and half the panel: for a height of 1080 and a panel 400
    // high, 540 + 100 + 200 = 840.
    const float drop = static_cast<float>(Screen::height() / 2) + 100 + rt->size().y / 2;
    rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2{0, drop});
    LockPresses();
    Ref<DialogAppearEffect> self = this;
    DOMove(transform(), shown, moveTime).SetEase(easeType).SetDelay(DelayTime).SetUpdate(true).OnComplete([self] {
        if (self) self->EndEntrance();
    });
}
