// The score server's leaderboard panel as a template, made when a ranking key is pressed while the
// game reports to a server; its own canvas sits over the dialog that opened it.
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "services/score_board_panel.h"

namespace {
// Builds the leaderboard as a card with a row of tabs, a column of top lines on the left, and a
// status line with a second column on the right. The lines start out empty: the builder stores
// their pointers in ScoreBoardPanel, which also receives the tab and close presses. The lines are
// added from top to bottom, so an index in either list is also a position on the card.
constexpr int ScoreBoardCanvasOrder = 900;  // over the result and pause dialogs
// The position of a caption is the number passed to ShowBoard, so pressing "Coins" asks for board
// 2. The loop that makes the tabs counts to 4 and has to change along with this list.
const char* const TabCaptions[] = {"Enemies", "Wave", "Coins", "Wins"};

// Returns the Text inside the box, not the box. At size 40 the box is 48 high, which fits the
// callers' step of 52 with 4 units to spare.
Text* BoardLine(const std::string& name, RectTransform* parent, Vector2 at, float width, float size) {
    auto* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition(at).SetSizeDelta({width, size * 1.2f});
    return SceneUi::Label("text", rt, "", size, Color::Hex(0x3B3147), TextAnchor::MiddleLeft);
}

// The parent is ignored because the panel stands on a canvas of its own. That canvas is also kept
// when another scene loads.
GameObject* BuildScoreBoardPanel(Transform*) {
    Canvas* canvas = Canvas::Create("scoreBoardCanvas", ScoreBoardCanvasOrder);
    DontDestroyOnLoad(canvas->gameObject());
    auto* panel = canvas->gameObject()->AddComponent<ScoreBoardPanel>();
    UiKit::Panel p = UiKit::CreatePanel(canvas->rectTransform(),
                                        {.name = "scoreBoard", .cardSize = {1500, 860}, .title = "Leaderboards"});
    // The tabs are centred at -480, -160, 160 and 480; being 290 wide, they have gaps of 30
    // between them.
    for (int i = 0; i < 4; ++i) {
        Button* tab = UiKit::CreateButton(p.card, {.name = "scoreTab" + std::to_string(i),
                                                   .caption = TabCaptions[i],
                                                   .at = {-480.0f + 320.0f * static_cast<float>(i), 300},
                                                   .size = {290, 90},
                                                   .captionScale = 0.4f,
                                                   .captionTop = 0.05f,
                                                   .clickCue = true});
        // The index is captured by value, so each tab keeps its own number after the loop has
        // ended.
        tab->onClick.Subscribe(panel, [panel, i] { panel->ShowBoard(i); });
    }
    auto* title = RectTransform::Create("boardTitle", p.card);
    title->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 205}).SetSizeDelta({1300, 60});
    panel->boardTitle = SceneUi::Label("text", title, "", 50, Color::Hex(0x3B3147));
    for (int i = 0; i < ScoreBoardPanel::TopLines; ++i)
        panel->topTexts.push_back(
            BoardLine("topLine" + std::to_string(i), p.card, {-330, 140 - 52.0f * static_cast<float>(i)}, 640, 40));
    auto* status = RectTransform::Create("scoreStatus", p.card);
    status->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({370, 140}).SetSizeDelta({600, 56});
    panel->status = SceneUi::Label("text", status, "", 44, Color::Hex(0xB4531F), TextAnchor::MiddleLeft);
    // Line i is centred at 60 - 52 * i, and the close key below begins at -280. Seven lines fit
    // above it, the last one ending at -276.
    for (int i = 0; i < ScoreBoardPanel::AroundLines; ++i)
        panel->aroundTexts.push_back(
            BoardLine("aroundLine" + std::to_string(i), p.card, {370, 60 - 52.0f * static_cast<float>(i)}, 600, 40));
    Button* close = UiKit::CreateButton(
        p.card,
        {.name = "scoreCloseButton", .caption = "Close", .at = {370, -330}, .size = {300, 100}, .clickCue = true});
    close->onClick.Subscribe(panel, [panel] { panel->Close(); });
    return canvas->gameObject();
}

static const TemplateRegistrar registrar(ScoreBoardPanel::TemplatePath, &BuildScoreBoardPanel);
}  // namespace
