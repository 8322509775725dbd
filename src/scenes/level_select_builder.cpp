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
#include "ui/coins/sound_click_button.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/levels/level_uiitem.h"
#include "ui/levels/select_map_dialog.h"
#include "ui/levels/select_map_item.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;

constexpr int Pages = 5;
constexpr int LevelsPerPage = 10;
constexpr int CanvasOrder = 15;     // above the HUD (5) and the intro banner (10), below dialogs (20)
const Vector2 ViewSize{1500, 660};  // one map page
constexpr float ItemSide = 190;     // a level's button
constexpr float ColumnStep = 290;   // between levels of a row
const Color Gold = Color::Hex(0xF2C14E);

void NoHit(RectTransform* rt) {
    if (auto* image = rt->gameObject()->GetComponent<Image>()) image->raycastTarget = false;
}

Button* ArrowKey(const std::string& name, RectTransform* parent, const std::string& icon, Vector2 at) {
    RectTransform* rt = Img(name, parent, icon);
    rt->SetAnchoredPosition(at).SetSizeDelta({130, 130});
    rt->gameObject()->AddComponent<SoundClickButton>();
    return rt->gameObject()->AddComponent<Button>();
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
    RectTransform* lock = Img("lockIcon", rt, "icon_lock");
    lock->SetSizeDelta({90, 90});
    NoHit(lock);
    item->lockIcon = lock->gameObject();
    RectTransform* stars = RectTransform::Create("stars", rt);
    stars->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({0, 28}).SetSizeDelta({150, 46});
    for (int s = 0; s < 3; ++s) {
        RectTransform* star = Img("star" + std::to_string(s + 1), stars, "icon_star", Gold);
        star->SetAnchoredPosition({(s - 1) * 48.f, 0}).SetSizeDelta({44, 44});
        NoHit(star);
        star->gameObject()->SetActive(false);
    }
    item->stars = stars->gameObject();
    RectTransform* marker = Img("currentMarker", rt, "marker", Gold);
    marker->SetAnchors({0.5f, 1}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 6}).SetSizeDelta({64, 64});
    NoHit(marker);
    marker->gameObject()->SetActive(false);
    RectTransform* boss = Img("bossIcon", rt, "icon_trophy", Color::Hex(0xE63946));
    boss->SetSizeDelta({110, 110});
    NoHit(boss);
    boss->gameObject()->SetActive(false);
    item->bossIcon = boss->gameObject();
    if (column > 0) {
        RectTransform* line = Img("line", rt, "white", Gold);
        line->SetAnchors({0, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({0, 0}).SetSizeDelta(
            {ColumnStep - ItemSide, 14});
        NoHit(line);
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
    RectTransform* grow = Img("growGo", page, "spark", Gold);
    grow->SetSizeDelta({200, 200});
    NoHit(grow);
    auto* item = page->gameObject()->AddComponent<SelectMapItem>();
    item->levelGrid = &grid->transform();
    item->StartLevel = map;
    item->growGo = &grow->transform();
}

// Builds the map pages the first time the level select is shown: most battles (replays, next
// levels, the first launch) never show it and are spared its fifty levels.
class LevelPagesOnFirstShow : public Behaviour {
public:
    Ref<RectTransform> content;

protected:
    void Awake() override {
        if (!content) return;
        World::BuildScope scope;  // the pages' own hooks run once they are complete
        for (int map = 0; map < Pages; ++map) BuildPage(content.get(), map);
    }
};
}  // namespace

SelectMapDialog* BuildLevelSelect(GameplayUI* ui) {
    Canvas* canvas = Canvas::Create("SelectMapCanvas", CanvasOrder);
    RectTransform* root = Img("selectMapDialog", canvas->rectTransform(), "white", Color(0.06f, 0.08f, 0.13f, 0.92f));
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
        RectTransform* place = Img("pagePlace" + std::to_string(map + 1), root, "round", Color(1, 1, 1, 0.25f));
        place->SetAnchors({0.5f, 0.5f})
            .SetAnchoredPosition({(map - 2) * 50.f, -40 - ViewSize.y / 2 - 50})
            .SetSizeDelta({30, 30});
        NoHit(place);
        RectTransform* dot = Img("pageDot" + std::to_string(map + 1), root, "round", Gold);
        dot->SetAnchors({0.5f, 0.5f})
            .SetAnchoredPosition({(map - 2) * 50.f, -40 - ViewSize.y / 2 - 50})
            .SetSizeDelta({30, 30});
        NoHit(dot);
        snap->pageIndicators.push_back(dot->gameObject());
    }

    RectTransform* back = Img("backButton", root, "button_blue");
    back->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({110, 110});
    RectTransform* glyph = Img("icon", back, "icon_back");
    glyph->Stretch(22, 22, 22, 22);
    NoHit(glyph);
    back->gameObject()->AddComponent<SoundClickButton>();
    auto* backButton = back->gameObject()->AddComponent<Button>();
    if (ui) backButton->onClick.Subscribe(ui, &GameplayUI::BackButtonClick);

    auto* dialog = root->gameObject()->AddComponent<SelectMapDialog>();
    dialog->scrollSnap = snap;
    root->gameObject()->SetActive(false);
    return dialog;
}
