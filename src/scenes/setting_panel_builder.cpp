#include "scenes/setting_panel_builder.h"

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "scenes/options_page_builder.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "ui/setting_panel.h"

namespace {
constexpr float Key = 110;  // the settings button's and each switch's side, canvas units
constexpr float Gap = 16;

// A switch of the panel: its icon fills the key but a margin.
UiKit::ButtonDef Switch(const char* name, const char* icon, Vector2 edge, float y) {
    return {
        .name = name, .icon = icon, .anchor = edge, .pivot = edge, .at = {0, y}, .size = {Key, Key}, .iconInset = 22};
}
}  // namespace

SettingPanel* BuildSettingPanel(RectTransform* parent, Vector2 anchor, Vector2 position, bool above) {
    RectTransform* root = RectTransform::Create("SettingPanel", parent);
    root->SetAnchors(anchor).SetPivot(anchor).SetAnchoredPosition(position).SetSizeDelta({Key, Key});

    // The body's slot: the panel shows inside it and is masked once it has slid down out of it.
    const float bodyHeight = 3 * Key + 4 * Gap;
    RectTransform* slot = RectTransform::Create("panelSlot", root);
    slot->SetAnchors({0.5f, above ? 1.f : 0.f})
        .SetPivot({0.5f, above ? 0.f : 1.f})
        .SetAnchoredPosition({0, above ? Gap : -Gap})
        .SetSizeDelta({Key + 2 * Gap, bodyHeight});
    slot->gameObject()->AddComponent<RectMask>();
    RectTransform* body = SceneUi::Img("panelContentImage", slot, "panel_dark");
    body->Stretch();
    Button* music = UiKit::CreateButton(body, Switch("musicBgButton", "icon_music", {0.5f, 1}, -Gap));
    Button* sound = UiKit::CreateButton(body, Switch("soundButton", "icon_sound", {0.5f, 0}, Gap));

    Button* toggle = UiKit::CreateButton(root, {.name = "settingButton", .icon = "icon_settings", .iconInset = 22});
    toggle->gameObject()->GetComponent<RectTransform>()->Stretch();

    auto* panel = root->gameObject()->AddComponent<SettingPanel>();
    panel->settingButton = toggle;
    panel->musicBgButton = music;
    panel->soundButton = sound;
    panel->panelContentImage = body->gameObject()->GetComponent<Image>();
    // The key to the second page, between the two switches, and the page itself are made the first
    // time the panel slides out: a scene whose settings stay shut holds none of their objects, so
    // everything made after it (the effects seeded by their objects' places) is as it was.
    toggle->onClick.Subscribe(panel, [body, built = false]() mutable {
        if (built) return;
        built = true;
        UiKit::ButtonDef more = Switch("optionsButton", "", {0.5f, 0.5f}, 0);
        more.caption = "More";
        more.captionTop = 0;
        BuildOptionsPage(UiKit::CreateButton(body, more));
    });
    return panel;
}
