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
constexpr float BottomRowY = 40;  // above the card's bottom edge
constexpr float BackWidth = 320;
constexpr float BackHeight = 100;
constexpr float SaveKeyWidth = 300;
constexpr float SaveKeyOffset = BackWidth / 2 + 20 + SaveKeyWidth / 2;  // from the middle
const Color Ink = Color::Hex(0x2B2D42);                                 // the dialogs' dark letters on the light card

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

// A key of the bottom row beside the way back: `side` -1 at its left, +1 at its right.
Button* SaveKey(RectTransform* card, const std::string& name, const std::string& caption, int side) {
    return UiKit::CreateButton(card, {.name = name,
                                      .caption = caption,
                                      .anchor = {0.5f, 0},
                                      .pivot = {0.5f, 0},
                                      .at = {static_cast<float>(side) * SaveKeyOffset, BottomRowY},
                                      .size = {SaveKeyWidth, BackHeight},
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
                                                         .at = {0, BottomRowY},
                                                         .size = {BackWidth, BackHeight},
                                                         .clickCue = true});
    // The save's keys flank the way back; the page hides each where the back end cannot do it.
    page->exportSaveButton = SaveKey(card, "exportSaveButton", "Export save", -1);
    page->importSaveButton = SaveKey(card, "importSaveButton", "Import save", 1);
    page->Display();
    return page;
}
