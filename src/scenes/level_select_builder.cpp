#include "scenes/level_select_builder.h"

#include <string>

#include "core/level_manager.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/toast_def.h"
#include "ui/coins/sound_click_button.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/levels/level_uiitem.h"
#include "ui/levels/select_map_dialog.h"
#include "ui/levels/select_map_item.h"
#include "ui/toast.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateButton;
using UiKit::CreateImage;

constexpr int Pages = 5;
constexpr int LevelsPerPage = 10;
constexpr int CanvasOrder = 15;     // above the HUD (5) and the intro banner (10), below dialogs (20)
const Vector2 ViewSize{1500, 660};  // one map page
constexpr float ItemSide = 190;     // a level's button
constexpr float ColumnStep = 290;   // between levels of a row
const Color Gold = Color::Hex(0xF2C14E);

// A page key: the arrow is the key's own drawing.
Button* ArrowKey(const std::string& name, RectTransform* parent, const std::string& arrow, Vector2 at) {
    return CreateButton(parent, {.name = name, .sprite = arrow, .at = at, .clickCue = true});
}

// One level: state image and button, then (in this order) label, lock, stars, current-level marker,
// boss icon and the connector from the previous level of its row.
void BuildLevelItem(RectTransform* grid, int indexInPage, int level) {
    const int row = indexInPage / 5, column = indexInPage % 5;
    RectTransform* rt = Img("level" + std::to_string(level), grid, "button");
    rt->SetAnchoredPosition({(column - 2) * ColumnStep, row == 0 ? 150.f : -150.f}).SetSizeDelta({ItemSide, ItemSide});
    auto* item = rt->gameObject()->AddComponent<LevelUIItem>();
    item->stateImage = rt->gameObject()->GetComponent<Image>();
    item->selectButton = rt->gameObject()->AddComponent<Button>();
    // A locked level keeps its grey look instead of the greyed-out tint of a disabled button.
    item->selectButton->disabledColor = Color::white();
    rt->gameObject()->AddComponent<SoundClickButton>();

    Text* label = Label("levelText", rt, "", 64, Color::white());
    label->rectTransform()->Stretch(0, 20, 0, 0);
    item->levelText = label;
    RectTransform* lock = CreateImage(rt, {.name = "lockIcon", .sprite = "icon_lock", .hits = false});
    lock->SetSizeDelta({90, 90});
    item->lockIcon = lock->gameObject();
    RectTransform* stars = RectTransform::Create("stars", rt);
    stars->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({0, 28}).SetSizeDelta({150, 46});
    for (int s = 0; s < 3; ++s) {
        RectTransform* star = CreateImage(
            stars, {.name = "star" + std::to_string(s + 1), .sprite = "icon_star", .color = Gold, .hits = false});
        star->SetAnchoredPosition({(s - 1) * 48.f, 0}).SetSizeDelta({44, 44});
        star->gameObject()->SetActive(false);
    }
    item->stars = stars->gameObject();
    RectTransform* marker =
        CreateImage(rt, {.name = "currentMarker", .sprite = "marker", .color = Gold, .hits = false});
    // Astride the key's top edge, so it points at the level without reaching the map's title.
    marker->SetAnchors({0.5f, 1}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({0, 4}).SetSizeDelta({52, 52});
    marker->gameObject()->SetActive(false);
    RectTransform* boss =
        CreateImage(rt, {.name = "bossIcon", .sprite = "icon_trophy", .color = Color::Hex(0xE63946), .hits = false});
    boss->SetSizeDelta({110, 110});
    boss->gameObject()->SetActive(false);
    item->bossIcon = boss->gameObject();
    if (column > 0) {
        RectTransform* line = CreateImage(rt, {.name = "line", .sprite = "white", .color = Gold, .hits = false});
        line->SetAnchors({0, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({0, 0}).SetSizeDelta(
            {ColumnStep - ItemSide, 14});
        item->line = line->gameObject();
    }
}

void BuildPage(RectTransform* content, int map) {
    RectTransform* page = RectTransform::Create("map" + std::to_string(map + 1), content);
    Text* title = Label("mapTitle", page, "MAP " + std::to_string(map + 1), 52, Gold);
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -10}).SetSizeDelta(
        {600, 70});
    RectTransform* grid = RectTransform::Create("levelGrid", page);
    grid->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -30}).SetSizeDelta({0, 0});
    for (int k = 0; k < LevelsPerPage; ++k) BuildLevelItem(grid, k, map * LevelsPerPage + k + 1);
    RectTransform* grow = CreateImage(page, {.name = "growGo", .sprite = "spark", .color = Gold, .hits = false});
    grow->SetSizeDelta({200, 200});
    auto* item = page->gameObject()->AddComponent<SelectMapItem>();
    item->levelGrid = &grid->transform();
    item->StartLevel = map;
    item->growGo = &grow->transform();
}

// Builds the map pages the first time the level select is shown: most battles (replays, next
// levels, the first launch) never show it and are spared its fifty levels.
class LevelPagesOnFirstShow : public Behaviour {
public:
    // Assigned after AddComponent has returned, so Awake must run later than that; with no
    // container it builds nothing.
    Ref<RectTransform> content;

protected:
    void Awake() override {
        if (!content) return;
        World::BuildScope scope;  // the pages' own hooks run once they are complete
        for (int map = 0; map < Pages; ++map) BuildPage(content.get(), map);
        // What a locked level answers; made here too, so a battle that never shows the select
        // carries none of it.
        if (!Toast::Instance) UiKit::CreateToast({.size = {1300, 90}, .fromBottom = 56});  // under the page dots
    }
};
}  // namespace

SelectMapDialog* BuildLevelSelect(GameplayUI* ui) {
    Canvas* canvas = Canvas::Create("SelectMapCanvas", CanvasOrder);
    // Opaque: nothing of the battle under it, HUD or street, shows through.
    RectTransform* root = Img("selectMapDialog", canvas->rectTransform(), "white", Color(0.06f, 0.08f, 0.13f, 1));
    root->Stretch();
    Text* title = Label("title", root, "SELECT LEVEL", 84, Color::white());
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -40}).SetSizeDelta(
        {1200, 120});

    RectTransform* view = Img("scrollSnap", root, "panel_dark", Color(1, 1, 1, 0.35f));
    view->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -40}).SetSizeDelta(ViewSize);
    auto* snap = view->gameObject()->AddComponent<PagedScrollView>();
    RectTransform* content = RectTransform::Create("pages", view);
    snap->content = content;
    root->gameObject()->AddComponent<LevelPagesOnFirstShow>()->content = content;
    snap->previousButton = ArrowKey("previousButton", root, "arrow_left", {-ViewSize.x / 2 - 110, -40});
    snap->nextButton = ArrowKey("nextButton", root, "arrow_right", {ViewSize.x / 2 + 110, -40});
    for (int map = 0; map < Pages; ++map) {
        RectTransform* place = CreateImage(root, {.name = "pagePlace" + std::to_string(map + 1),
                                                  .sprite = "round",
                                                  .color = Color(1, 1, 1, 0.25f),
                                                  .hits = false});
        place->SetAnchors({0.5f, 0.5f})
            .SetAnchoredPosition({(map - 2) * 50.f, -40 - ViewSize.y / 2 - 50})
            .SetSizeDelta({30, 30});
        RectTransform* dot = CreateImage(
            root, {.name = "pageDot" + std::to_string(map + 1), .sprite = "round", .color = Gold, .hits = false});
        dot->SetAnchors({0.5f, 0.5f})
            .SetAnchoredPosition({(map - 2) * 50.f, -40 - ViewSize.y / 2 - 50})
            .SetSizeDelta({30, 30});
        snap->pageIndicators.push_back(dot->gameObject());
    }

    Button* backButton = CreateButton(root, {.name = "backButton",
                                             .icon = "icon_back",
                                             .anchor = {0, 1},
                                             .pivot = {0, 1},
                                             .at = {30, -30},
                                             .size = {110, 110},
                                             .iconInset = 22,
                                             .clickCue = true});
    if (ui) backButton->onClick.Subscribe(ui, &GameplayUI::BackButtonClick);

    auto* dialog = root->gameObject()->AddComponent<SelectMapDialog>();
    dialog->scrollSnap = snap;
    root->gameObject()->SetActive(false);
    return dialog;
}
