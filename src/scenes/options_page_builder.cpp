#include "scenes/options_page_builder.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "ui/options_page.h"

namespace {
constexpr int OptionsCanvasOrder = 25;  // above the HUD (5), the level select (15) and the dialogs (20)
constexpr float CardWidth = 1040;
constexpr float CardHeight = 800;
constexpr float RowPitch = 112;
constexpr float FirstRowY = 250;  // canvas units above the card's middle
constexpr float ValueWidth = 360;
constexpr float ValueHeight = 96;
constexpr float Margin = 40;
const Color Ink = Color::Hex(0x2B2D42);  // the dialogs' dark letters on the light card

// One option: its name on the left, its value on a key at the right that changes it.
Button* Row(RectTransform* card, int index, const std::string& name, const std::string& label) {
    const float y = FirstRowY - RowPitch * static_cast<float>(index);
    Text* text = SceneUi::Label(name + "Label", card, label, 42, Ink, TextAnchor::MiddleLeft);
    text->rectTransform()
        ->SetAnchors({0, 0.5f})
        .SetPivot({0, 0.5f})
        .SetAnchoredPosition({Margin, y})
        .SetSizeDelta({CardWidth - ValueWidth - 3 * Margin, ValueHeight});
    return UiKit::CreateButton(card, {.name = name + "Button",
                                      .caption = "-",
                                      .anchor = {1, 0.5f},
                                      .pivot = {1, 0.5f},
                                      .at = {-Margin, y},
                                      .size = {ValueWidth, ValueHeight},
                                      .captionScale = 0.4f,
                                      .captionTop = 0,
                                      .clickCue = true});
}
}  // namespace

OptionsPage* BuildOptionsPage(Button* opener) {
    Canvas* canvas = Canvas::Create("OptionsCanvas", OptionsCanvasOrder);
    // A page of its own: the screen under it is shaded out entirely.
    auto [root, card] = UiKit::CreatePanel(canvas->rectTransform(), {.name = "optionsPage",
                                                                     .shade = Color::Hex(0x14161E),
                                                                     .cardSize = {CardWidth, CardHeight},
                                                                     .title = "Options",
                                                                     .titleSize = 60,
                                                                     .active = false});
    auto* page = canvas->gameObject()->AddComponent<OptionsPage>();
    page->optionsButton = opener;
    page->page = root->gameObject();
    page->reducedMotionButton = Row(card, 0, "reducedMotion", "Reduced motion");
    page->textSizeButton = Row(card, 1, "textSize", "Text size");
    page->leftKeyButton = Row(card, 2, "leftKey", "Left strike key");
    page->rightKeyButton = Row(card, 3, "rightKey", "Right strike key");
    page->hapticsButton = Row(card, 4, "haptics", "Vibration");
    page->optionsBackButton = UiKit::CreateButton(card, {.name = "optionsBackButton",
                                                         .sprite = "button_yellow",
                                                         .icon = "icon_back",
                                                         .caption = "Back",
                                                         .anchor = {0.5f, 0},
                                                         .pivot = {0.5f, 0},
                                                         .at = {0, 40},
                                                         .size = {320, 100},
                                                         .clickCue = true});
    page->Display();
    return page;
}
