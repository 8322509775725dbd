/*
 * Keeps a one-line warning in step with the latest save result: Follow compares that result with
 * the notice it holds and acts only when the two disagree, so a call every frame builds nothing
 * twice.
 */
#include "platform/app/save_notice.h"

#include "platform/base/math.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
constexpr int NoticeOrder = 9000;  // above the game's canvases, below the services' own screens

Ref<GameObject>& Notice() {
    static Ref<GameObject> notice;
    return notice;
}
}  // namespace

void SaveNotice::Follow(bool lastSaveFailed) {
    GameObject* shown = Notice().get();
    if (lastSaveFailed && !shown) {
        Canvas* canvas = Canvas::Create("SaveNotice", NoticeOrder);
        DontDestroyOnLoad(canvas->gameObject());
        auto* rt = RectTransform::Create("SaveNoticeText", canvas->rectTransform());
        // Anchor and pivot share the bottom right corner: the box ends 24 in from the right and 16
        // up.
        rt->SetAnchors({1, 0}).SetPivot({1, 0}).SetAnchoredPosition({-24, 16}).SetSizeDelta({520, 48});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->text = Message;
        text->fontSize = 32;
        text->alignment = TextAnchor::LowerRight;
        text->color = Color(1, 0.85f, 0.3f, 1);
        Notice() = canvas->gameObject();
    } else if (!lastSaveFailed && shown) {
        if (!shown->IsDestroying()) Destroy(shown);
        // Cleared at once, so Shown turns false now and a new failure builds a fresh notice.
        Notice() = nullptr;
    }
}

bool SaveNotice::Shown() { return Notice().get() != nullptr; }
