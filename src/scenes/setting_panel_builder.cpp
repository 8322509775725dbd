/*
 * Builds the settings button and the slide-out panel with its two switches, then adds the
 * SettingPanel component that runs them. The root takes the button's size, and a masked slot
 * outside its edge holds the panel body, so the body is clipped to the slot as it moves. IconKey
 * makes all three keys. The SettingPanel gets its references last, once each object they point to
 * exists.
 */
#include "scenes/setting_panel_builder.h"

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_builders.h"
#include "ui/setting_panel.h"

namespace {
constexpr float Key = 110;  // the settings button's and each switch's side, canvas units
constexpr float Gap = 16;

// Makes a square key with a picture inset by 22 on each side, so a 110 key shows a 66 glyph. The
// glyph takes no hits, which leaves the press to the key behind it. The caller sets the size and
// place.
Button* IconKey(const char* name, RectTransform* parent, const char* icon) {
    RectTransform* rt = SceneUi::Img(name, parent, "button_blue");
    RectTransform* glyph = SceneUi::Img("icon", rt, icon);
    glyph->Stretch(22, 22, 22, 22);
    glyph->gameObject()->GetComponent<Image>()->raycastTarget = false;
    return rt->gameObject()->AddComponent<Button>();
}
}  // namespace

SettingPanel* BuildSettingPanel(RectTransform* parent, Vector2 anchor, Vector2 position, bool above) {
    RectTransform* root = RectTransform::Create("SettingPanel", parent);
    root->SetAnchors(anchor).SetPivot(anchor).SetAnchoredPosition(position).SetSizeDelta({Key, Key});

    // The body's slot: the panel shows inside it and is masked once it has slid down out of it.
    const float bodyHeight = 2 * Key + 3 * Gap;
    RectTransform* slot = RectTransform::Create("panelSlot", root);
    // With `above`, the slot's bottom edge sits 16 over the button's top; otherwise its top edge
    // hangs 16 under the button's bottom.
    slot->SetAnchors({0.5f, above ? 1.f : 0.f})
        .SetPivot({0.5f, above ? 0.f : 1.f})
        .SetAnchoredPosition({0, above ? Gap : -Gap})
        .SetSizeDelta({Key + 2 * Gap, bodyHeight});
    slot->gameObject()->AddComponent<RectMask>();
    RectTransform* body = SceneUi::Img("panelContentImage", slot, "panel_dark");
    body->Stretch();
    Button* music = IconKey("musicBgButton", body, "icon_music");
    music->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition(
        {0, -Gap});
    music->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({Key, Key});
    Button* sound = IconKey("soundButton", body, "icon_sound");
    sound->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition(
        {0, Gap});
    sound->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({Key, Key});

    Button* toggle = IconKey("settingButton", root, "icon_settings");
    toggle->gameObject()->GetComponent<RectTransform>()->Stretch();

    auto* panel = root->gameObject()->AddComponent<SettingPanel>();
    panel->settingButton = toggle;
    panel->musicBgButton = music;
    panel->soundButton = sound;
    panel->panelContentImage = body->gameObject()->GetComponent<Image>();
    return panel;
}
