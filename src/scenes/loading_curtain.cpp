/*
 * Builds a full-screen cover whose animator fades it in and out and reports when it is shut. The
 * trigger "On" leads to one of two closing states, chosen by the bool "Slow", and the events at
 * the end of either reach the loading code by name. The animator and LoadingEventss share the
 * canvas object, which stays active while the cover below it is switched on and off.
 */
#include "scenes/loading_curtain.h"

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_builders.h"
#include "ui/menu/loading_eventss.h"

namespace {
constexpr int CurtainOrder = 100;      // above every dialog
constexpr float CloseSeconds = 0.35f;  // the curtain covers the screen at the end of its closing
constexpr float OpenSeconds = 0.3f;
// A first run's menu loads the battle by itself: its curtain waits, clear, long enough for the
// tutorial hand to pulse once after the menu's entry cover has gone.
constexpr float SlowHoldSeconds = 1.6f;
}  // namespace

Animator* BuildLoadingCurtain(bool opensOnEntry) {
    Canvas* canvas = Canvas::Create("LoadingCurtain", CurtainOrder);
    RectTransform* cover = SceneUi::Img("curtain", canvas->rectTransform(), "white", Color::Hex(0x141A26));
    cover->Stretch();
    auto* image = cover->gameObject()->GetComponent<Image>();
    Text* label = SceneUi::Label("curtainText", cover, "LOADING…", 64, Color::Hex(0xD8DEE9));
    GameObject* go = canvas->gameObject();
    auto* animator = go->AddComponent<Animator>();
    animator->updateMode = Animator::UpdateMode::UnscaledTime;  // a paused battle still leaves
    Ref<Image> imageRef = image;
    Ref<Text> labelRef = label;
    // The animator keeps this function, so it holds Refs and tests them on each call. It changes
    // the alpha and leaves the colours alone.
    auto fade = [imageRef, labelRef](float a) {
        if (imageRef) imageRef->color.a = a;
        if (labelRef) labelRef->color.a = a;
    };
    // Sets the starting look by hand, so that it is right before the animator has played anything.
    fade(opensOnEntry ? 1.f : 0.f);
    cover->gameObject()->SetActive(opensOnEntry);
    if (opensOnEntry)
        animator->AddState("Open")
            .AddChannel("active", Channels::Active(cover->gameObject()),
                        {{0, 1}, {OpenSeconds - 0.01f, 1}, {OpenSeconds, 0}})
            .AddChannel("alpha", fade, {{0, 1}, {OpenSeconds, 0}});
    animator->AddState("Idle").AddChannel("active", Channels::Active(cover->gameObject()), {{0, 0}});
    animator->AddState("Close")
        .AddChannel("active", Channels::Active(cover->gameObject()), {{0, 1}})
        .AddChannel("alpha", fade, {{0, 0, Ease::OutQuad}, {CloseSeconds, 1}})
        .AddEvent(CloseSeconds, "ALoadingChecking")
        .AddEvent(CloseSeconds, "APlaySound");
    // Clear until 1.6 s, opaque at 1.95 s; the events have to move with that end, or loading would
    // start before the screen is covered.
    animator->AddState("CloseSlow")
        .AddChannel("active", Channels::Active(cover->gameObject()), {{0, 1}})
        .AddChannel("alpha", fade, {{0, 0}, {SlowHoldSeconds, 0, Ease::OutQuad}, {SlowHoldSeconds + CloseSeconds, 1}})
        .AddEvent(SlowHoldSeconds + CloseSeconds, "ALoadingChecking")
        .AddEvent(SlowHoldSeconds + CloseSeconds, "APlaySound");
    animator->AddTrigger("On");
    animator->AddBool("Slow");
    if (opensOnEntry) animator->AddTransition("Open", "Idle").ExitTime(1);
    // Both transitions use the same trigger and differ in "Slow", so exactly one can match. Set
    // "Slow" before firing "On".
    animator->AddTransition("", "Close").WhenTrigger("On").WhenBool("Slow", false);
    animator->AddTransition("", "CloseSlow").WhenTrigger("On").WhenBool("Slow", true);
    go->AddComponent<LoadingEventss>()->animator = animator;
    return animator;
}
