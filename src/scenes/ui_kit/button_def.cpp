/*
 * Builds a key from its face outwards: the picture, then an optional icon and caption as its
 * children, then the components that answer clicks. Icon and caption offsets are worked out from
 * the key's height, so a wide key and a narrow one of equal height get the same icon size.
 */
#include "scenes/ui_kit/button_def.h"

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/coins/sound_click_button.h"

namespace UiKit {
Button* CreateButton(RectTransform* parent, const ButtonDef& def) {
    RectTransform* rt = SceneUi::Img(def.name, parent, def.sprite);
    rt->SetAnchors(def.anchor).SetPivot(def.pivot).SetAnchoredPosition(def.at).SetSizeDelta(def.size);
    const float h = def.size.y;
    if (!def.icon.empty()) {
        RectTransform* glyph = CreateImage(rt, {.name = "icon", .sprite = def.icon, .hits = false});
        const float side = h * def.iconScale;
        // An inset of 0 or more wins over scale and raise. Otherwise a key 130 high gets an icon
        // of 67.6 a side, 7.8 above the middle, and a caption moves it from the key's centre to 65
        // from the left edge.
        if (def.iconInset >= 0)
            glyph->Stretch(def.iconInset, def.iconInset, def.iconInset, def.iconInset);
        else if (def.caption.empty())
            glyph->SetAnchoredPosition({0, h * def.iconRaise}).SetSizeDelta({side, side});
        else
            glyph->SetAnchors({0, 0.5f}).SetAnchoredPosition({h * 0.5f, h * def.iconRaise}).SetSizeDelta({side, side});
    }
    if (!def.caption.empty()) {
        Text* text = SceneUi::Label("caption", rt, def.caption, h * def.captionScale, Color::white());
        // With an icon, the caption's box starts 0.8 of the height in, 104 on a key 130 high, to
        // leave the icon its room.
        text->rectTransform()->Stretch(def.icon.empty() ? 0 : h * 0.8f, 0, 0, h * def.captionTop);
    }
    if (def.clickCue) rt->gameObject()->AddComponent<SoundClickButton>();
    return rt->gameObject()->AddComponent<Button>();
}
}  // namespace UiKit
