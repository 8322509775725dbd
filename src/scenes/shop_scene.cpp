// The "Shop" scene: a top bar (back, title, the free-coins video key, the coin total), the preview
// fighter on the left, and on the right three tab pages of cards: weapons, skins, and skills with
// the three skill slots and the icons that are dragged onto them. The buy confirmation lies over
// everything, and the icon that follows the finger over that.
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/loading_curtain.h"
#include "scenes/shop_cards.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/badge_def.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/digits_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/card_scroller.h"
#include "shop/drag_controller.h"
#include "shop/drag_handler.h"
#include "shop/drag_slot.h"
#include "shop/player_shop.h"
#include "shop/select_skill_dialog.h"
#include "shop/shop_scene_controller.h"
#include "shop/skill_manager.h"
#include "shop/skill_tab.h"
#include "shop/skin_tab.h"
#include "shop/tab_shop_controller.h"
#include "shop/weapon_tab.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateBadge;
using UiKit::CreateButton;
using UiKit::CreateCoinTab;
using UiKit::CreateDigits;
using UiKit::CreateImage;
using UiKit::CreatePanel;

// What counts is the sequence, from the shop's panels (0) through the fighter (1) and the two
// dialogs (19 and 20) to the dragged icon (30). A new canvas that must cover the fighter but stay
// under both dialogs needs an order from 2 to 18.
constexpr int ShopCanvasOrder = 0;
constexpr int PreviewOrder = 1;        // the fighter over the shop's panels
constexpr int StageCanvasOrder = 19;   // the stage panel over the fighter and every key
constexpr int DialogCanvasOrder = 20;  // the buy confirmation over the fighter
constexpr int DragCanvasOrder = 30;    // the dragged icon above every panel
// Shared by the fighter's column, the left inset of the pages, and the offset and width of the tab
// strip, so a change here moves all of them together.
constexpr float PreviewWidth = 620;    // canvas units of the fighter's column on the left
constexpr float TopBarHeight = 150;
constexpr float TabStripHeight = 110;
const Color Ink = Color::Hex(0x2B2D42);
const Color White = Color::white();
const Color Gold = Color::Hex(0xFFC83D);

// The shop's keys: a larger icon than the dialogs' keys, and a larger caption set a little low.
UiKit::ButtonDef IconKey(const std::string& name, const std::string& sprite, const std::string& icon, Vector2 size) {
    // The icon's size is given as a scale and not in units, so one recipe serves both the 50-unit
    // close key of a skill slot and the 120 by 110 back key.
    return {.name = name, .sprite = sprite, .icon = icon, .size = size, .iconScale = 0.55f, .iconRaise = 0.05f};
}
UiKit::ButtonDef CaptionKey(const std::string& name, const std::string& sprite, const std::string& caption,
                            Vector2 size) {
    return {
        .name = name, .sprite = sprite, .caption = caption, .size = size, .captionScale = 0.36f, .captionTop = 0.1f};
}

// The controller must exist before this runs: the back key is stored in it and the video key's
// click is bound to it.
void TopBar(ShopSceneController* shop, RectTransform* canvas) {
    RectTransform* bar = Img("topBar", canvas, "white", Color::Hex(0x1B2233, 0.9f));
    bar->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({0, TopBarHeight});
    Button* back = CreateButton(bar, IconKey("backButton", "button_blue", "icon_back", {120, 110}));
    back->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}).SetAnchoredPosition({90, 0});
    // No click is bound here. The back key is only handed over, unlike the video key below, which
    // is wired on the spot.
    shop->backButton = back;
    Text* title = Label("title", bar, "SHOP", 72, White);
    title->rectTransform()->SetAnchors({0.5f, 0.5f}).SetSizeDelta({600, 110});

    CreateCoinTab(bar, {.name = "coinTotal",
                        .anchor = {1, 0.5f},
                        .pivot = {1, 0.5f},
                        .at = {-30, 0},
                        .size = {360, 100},
                        .iconSide = 76,
                        .ink = Gold,
                        .textLeft = 100});

    // 1,000 coins for a rewarded video watched to the end.
    RectTransform* video = Img("rewardCoinsButton", bar, "button_yellow");
    // The right edge at -410 leaves 20 units to the coin total, which runs from -390 to -30. A
    // wider coin total needs this key moved left by the same amount.
    video->SetAnchors({1, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({-410, 0}).SetSizeDelta({300, 100});
    RectTransform* glyph = CreateImage(video, {.name = "icon", .sprite = "icon_video", .hits = false});
    glyph->SetAnchors({0, 0.5f}).SetAnchoredPosition({52, 4}).SetSizeDelta({60, 60});
    Text* amount = Label("caption", video, "+1,000", 40, White);
    // The left inset keeps the text off the picture, which is centred at 52 and 60 wide and so
    // ends at 82.
    amount->rectTransform()->Stretch(90, 0, 0, 8);
    // The caption above is fixed text and is not read from the controller, so the two must be
    // changed together if the reward changes.
    video->gameObject()->AddComponent<Button>()->onClick.Subscribe(shop, &ShopSceneController::Reward1000Coins);
}

// Fills the left column from back to front: a faint round glow, the pedestal's shadow, then the
// fighter. The page code never touches this column; it only keeps clear of its width.
void Preview(RectTransform* canvas) {
    RectTransform* column = RectTransform::Create("previewColumn", canvas);
    column->SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSizeDelta({PreviewWidth, -TopBarHeight});
    // The column is stretched from the canvas's bottom to its top, less 150. Its pivot is at
    // mid-height, so it must also drop by half of that, 75, for its top to meet the bar's lower
    // edge and its foot to stay on the canvas's bottom.
    column->SetAnchoredPosition({0, -TopBarHeight / 2});
    RectTransform* glow =
        CreateImage(column, {.name = "spotlight", .sprite = "round", .color = Color(1, 1, 1, 0.08f), .hits = false});
    glow->SetAnchoredPosition({0, 40}).SetSizeDelta({520, 520});
    RectTransform* pedestal =
        CreateImage(column, {.name = "pedestal", .sprite = "shadow", .color = Color(0, 0, 0, 1), .hits = false});
    pedestal->SetAnchoredPosition({0, -230}).SetSizeDelta({360, 80});

    RectTransform* fighterRt = RectTransform::Create("playerShop", column);
    // The fighter's origin shares the pedestal's point, y -230, so the two must be moved together.
    fighterRt->SetAnchoredPosition({0, -230}).SetSizeDelta({10, 10});
    auto* ske = fighterRt->gameObject()->AddComponent<SkeletonGraphic>();
    ske->skeletonDataName = "Fighter";
    ske->unitsPerSkeletonUnit = 130;
    // The fighter sorts by this order and not by its place among the canvas's children, so tab
    // pages and the top bar, though made later, do not cover it.
    ske->sortingOrder = PreviewOrder;
    auto* preview = fighterRt->gameObject()->AddComponent<PlayerShop>();
    preview->skeGraphic = ske;
    preview->usingUI = true;
}

// The page area right of the preview, under the tab strip.
RectTransform* Page(const std::string& name, RectTransform* canvas) {
    // Pages share one area, so they lie on top of each other and the tab controller has to choose
    // which one shows. The top inset is 150 + 110 = 260: on a canvas of 1920 by 1080, a page would
    // be 1300 wide and 820 high.
    RectTransform* page = RectTransform::Create(name, canvas);
    page->Stretch(PreviewWidth, 0, 0, TopBarHeight + TabStripHeight);
    return page;
}

// Makes an empty row of cards inset from the page's bottom and top. The caller passes the
// scroller's `content` on to its tab, so the cards' parent and the object the scroller holds are
// the same one; giving the tab any other parent would leave the cards outside the row.
CardScroller* Cards(const std::string& name, RectTransform* page, float bottom, float top) {
    RectTransform* view = RectTransform::Create(name, page);
    view->Stretch(0, bottom, 0, top);
    RectTransform* content = RectTransform::Create("content", view);
    auto* scroller = view->gameObject()->AddComponent<CardScroller>();
    scroller->content = content;
    // A see-through backing so a drag between cards still moves the row.
    view->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.001f);
    return scroller;
}

// No card is made here. The tab receives the template and the parent to put copies under; the
// template is found by the path that shop_cards.cpp registers it with, so both sides use the
// constant from ShopCards.
void WeaponPage(RectTransform* page) {
    CardScroller* cards = Cards("weaponCards", page, 20, 20);
    auto* tab = page->gameObject()->AddComponent<WeaponTab>();
    tab->weaponItemUI = Resources::LoadTemplate(ShopCards::WeaponCard);
    tab->content = &cards->content->transform();
}

// Built like the weapon page; only the tab's type, its template field and the path differ.
void SkinPage(RectTransform* page) {
    CardScroller* cards = Cards("skinCards", page, 20, 20);
    auto* tab = page->gameObject()->AddComponent<SkinTab>();
    tab->skinItemUI = Resources::LoadTemplate(ShopCards::SkinCard);
    tab->content = &cards->content->transform();
}

// The count of a skill in stock, on the bottom right corner.
const UiKit::BadgeDef StockBadge{.text = "0", .anchor = {1, 0}, .at = {-14, 14}};

// Each slot is a frame with a picture, a stock badge and a close key, all handed to the DragSlot
// on the frame. The drop target is therefore the frame itself, and the parts inside it need no
// lookup by name.
void SkillSlots(RectTransform* page) {
    RectTransform* band = Img("skillSlots", page, "panel_dark");
    band->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({20, -10}).SetSizeDelta({700, 205});
    Text* heading = Label("heading", band, "SKILL SLOTS", 28, Gold, TextAnchor::UpperLeft);
    heading->rectTransform()->Stretch(24, 0, 0, 12);
    for (int i = 0; i < SkillManager::SlotCount; ++i) {
        // The frame takes the drop; the picture inside it only shows the skill.
        RectTransform* slot = Img("skillSlot" + std::to_string(i), band, "rounded", Color::Hex(0x3B4A6B));
        // With a step of 220 and a side of 135, the slots start at 24, 244 and 464, leaving 85
        // units between them. The last one ends at 599, inside the band's 700.
        slot->SetAnchors({0, 0}).SetPivot({0, 0}).SetAnchoredPosition({24 + 220.0f * i, 16}).SetSizeDelta({135, 135});
        RectTransform* picture =
            CreateImage(slot, {.name = "slotImage", .sprite = "", .color = Color(0, 0, 0, 0), .hits = false});
        // The picture starts fully transparent, so a slot shows only its frame until its colour is
        // changed.
        picture->Stretch(10, 10, 10, 10);
        Text* number = CreateBadge(slot, StockBadge).label;
        Button* close = CreateButton(slot, IconKey("closeButton", "button_red", "icon_close", {50, 50}));
        // The key sticks out 32 units past the slot's right edge and covers only 18 units of it,
        // which leaves most of the frame free for the drop. It still fits in the 85-unit gap
        // before the next slot.
        close->GetComponent<RectTransform>()->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({32, 0});
        auto* drag = slot->gameObject()->AddComponent<DragSlot>();
        drag->slotImage = picture->gameObject()->GetComponent<Image>();
        // Slots count from 0, as do the saved slot keys that BuildSkillSlots reads for the battle.
        drag->SlotIndex = i;
        drag->closeButton = close;
        drag->numberText = number;
    }
}

void SkillIcons(RectTransform* page) {
    RectTransform* band = Img("skillIcons", page, "panel_dark");
    // The width of -40 with an offset of 20 leaves a margin of 20 on both sides of the page.
    band->SetAnchors({0, 1}, {1, 1}).SetPivot({0, 1}).SetAnchoredPosition({20, -225}).SetSizeDelta({-40, 150});
    // Two lines at the band's left, clear of the icons that start at 370.
    Text* hint = Label("hint", band, "DRAG A SKILL ONTO A SLOT", 24, Gold, TextAnchor::MiddleLeft);
    hint->rectTransform()
        ->SetAnchors({0, 0}, {0, 1})
        .SetPivot({0, 0.5f})
        .SetAnchoredPosition({24, 0})
        .SetSizeDelta({320, -20});
    hint->wrap = true;
    SkillManager* sm = SkillManager::Instance();
    // Without a manager the band keeps its hint but gets no icons, and the rest of the page is
    // still built.
    if (!sm) return;
    sm->EnsureLoaded();  // a manager made during this build has not woken yet
    // This is the first icon's centre: 430 less half of 120 gives the left edge, 370, past the
    // hint's end at 344. The step of 150 leaves 30 between icons. The band has no scroller, so its
    // width limits the number of skills: n icons end at 490 + 150 * (n - 1).
    float x = 430;
    for (const SkillInfo& s : sm->skills) {
        RectTransform* icon = Img("skillIcon_" + s.SkillName, band, s.Icon);
        icon->SetAnchors({0, 0.5f}).SetAnchoredPosition({x, -6}).SetSizeDelta({120, 120});
        Text* number = CreateBadge(icon, StockBadge).label;
        auto* handler = icon->gameObject()->AddComponent<DragHandler>();
        // The handler keeps the address of the manager's own entry. The loop must therefore go by
        // reference, and `skills` must not be reallocated or cleared while the icons live.
        handler->info = &s;
        handler->numberText = number;
        x += 150;
    }
}

// The stage panel lies over the whole shop on its own canvas, shading and holding off every key
// under it; its close key is always shown, so its play key (which starts nothing) can never hold
// a player.
void StagePanel(RectTransform* page) {
    Button* open = CreateButton(page, CaptionKey("stageButton", "button_blue", "STAGE", {220, 90}));
    open->GetComponent<RectTransform>()->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-30, -40});

    // Only the opening key belongs to the page. The panel hangs on a canvas of its own, so
    // switching the page off does not take the panel with it.
    auto [root, card] =
        CreatePanel(Canvas::Create("StageCanvas", StageCanvasOrder)->rectTransform(),
                    {.name = "selectSkillDialog", .shade = Color(0, 0, 0, 0.55f), .cardSize = {760, 520}});
    Text* title = Label("title", card, "NEXT STAGE", 48, Ink);
    title->rectTransform()->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, -60}).SetSizeDelta({700, 80});
    Text* description = Label("descriptionText", card, "", 30, Color::Hex(0x6C6F7D));
    description->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -40}).SetSizeDelta({700, 60});

    RectTransform* stage = Img("StageNumber", card, "panel_dark");
    stage->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 60}).SetSizeDelta({200, 110});
    // The two digits stand 32 units either side of the plate's centre, so the pair stays centred.
    CreateDigits(stage, {.tensAt = {-32, 0}, .unitsAt = {32, 0}});

    auto* dialog = root->gameObject()->AddComponent<SelectSkillDialog>();
    dialog->descriptionText = description;
    dialog->playButton = CreateButton(card, CaptionKey("playButton", "button", "PLAY", {280, 100}));
    dialog->playButton->GetComponent<RectTransform>()->SetAnchoredPosition({0, -160});
    Button* close = CreateButton(card, IconKey("closeButton", "button_red", "icon_close", {90, 90}));
    close->GetComponent<RectTransform>()->SetAnchors({1, 1}).SetAnchoredPosition({-20, -20});
    dialog->closeButton = close;
    // Hidden until the stage key opens it; it sets itself up when first opened.
    root->gameObject()->SetActive(false);
    GameObject* panel = root->gameObject();
    // The order matters: the panel is made active first, and only then is the dialog, which sets
    // itself up on its first opening, told to show.
    open->onClick.Subscribe(dialog, [panel] {
        panel->SetActive(true);
        if (auto* d = panel->GetComponent<SelectSkillDialog>()) d->Show();
    });
}

void SkillPage(RectTransform* page) {
    SkillSlots(page);
    SkillIcons(page);
    // The top inset follows from the two bands above. The slots end at 10 + 205 = 215, the icons
    // run from 225 to 375, and the cards begin 10 units lower. Changing either band's height means
    // changing this number and the icons' offset.
    CardScroller* cards = Cards("skillCards", page, 10, 385);
    auto* tab = page->gameObject()->AddComponent<SkillTab>();
    tab->skillUIItemTemplate = Resources::LoadTemplate(ShopCards::SkillCard);
    tab->content = &cards->content->transform();
    StagePanel(page);
}

// Builds the tab strip and the pages behind it. The controller's three lists, pages, buttons and
// lit pictures, are filled in the order of `names`, so one index stands for the same tab in each.
// A new tab needs a name, a caption, a page filler and both loop bounds raised.
void Tabs(RectTransform* canvas) {
    const char* names[3] = {"weaponTab", "skinTab", "skillTab"};
    const char* captions[3] = {"WEAPONS", "SKINS", "SKILLS"};
    // The controller sits on its own object and not on a page, so hiding a page cannot switch it
    // off.
    auto* tabs = GameObject::Create("TabShopController")->AddComponent<TabShopController>();
    tabs->currentIndex = 0;
    RectTransform* strip = RectTransform::Create("tabStrip", canvas);
    strip->SetAnchors({0, 1}, {1, 1}).SetPivot({0, 1}).SetAnchoredPosition({PreviewWidth, -TopBarHeight});
    strip->SetSizeDelta({-PreviewWidth, TabStripHeight});
    RectTransform* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = Page(names[i], canvas);
        tabs->tabs.push_back(pages[i]->gameObject());
    }
    WeaponPage(pages[0]);
    SkinPage(pages[1]);
    SkillPage(pages[2]);
    for (int i = 0; i < 3; ++i) {
        RectTransform* key = Img(std::string(names[i]) + "Button", strip, "button_grey");
        // Keys of 280 at a step of 300 start at 20, 320 and 620, with 20 units between them.
        key->SetAnchors({0, 0.5f})
            .SetPivot({0, 0.5f})
            .SetAnchoredPosition({20 + 300.0f * i, 0})
            .SetSizeDelta({280, 90});
        // The lit picture covers the whole grey key and takes no hits, so presses still reach the
        // button. It is made before the caption, which has to stay readable over it.
        RectTransform* lit = CreateImage(key, {.name = "active", .sprite = "button_yellow", .hits = false});
        lit->Stretch();
        Text* caption = Label("caption", key, captions[i], 34, White);
        caption->rectTransform()->Stretch(0, 0, 0, 8);
        tabs->buttons.push_back(key->gameObject()->AddComponent<Button>());
        tabs->activeButtonObjects.push_back(lit->gameObject());
    }
}

// Builds the confirmation and leaves it hidden, with the controller holding the dialog so that it
// can be opened later. The item's name is blank and the price is 0 until they are filled in.
void BuyPanel(ShopSceneController* shop) {
    auto [root, card] = CreatePanel(Canvas::Create("DialogCanvas", DialogCanvasOrder)->rectTransform(),
                                    {.name = "buyYesNoDialog", .cardSize = {760, 460}});
    Text* question = Label("question", card, "BUY IT?", 56, Ink);
    question->rectTransform()->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, -80}).SetSizeDelta({700, 90});
    Text* item = Label("itemText", card, "", 38, Ink);
    item->rectTransform()->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, -165}).SetSizeDelta({700, 60});

    RectTransform* buy = Img("buyButton", card, "button_yellow");
    // The buy key spans -310 to -10 and the cancel key 50 to 310, so the pair is centred on the
    // card with 60 units between them.
    buy->SetAnchoredPosition({-160, -80}).SetSizeDelta({300, 120});
    RectTransform* coin = CreateImage(buy, {.name = "coin", .sprite = "coin", .hits = false});
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({50, 4}).SetSizeDelta({64, 64});
    Text* price = Label("coinText", buy, "0", 46, White);
    price->rectTransform()->Stretch(80, 0, 0, 10);
    RectTransform* cancel = Img("cancelButton", card, "button_red");
    cancel->SetAnchoredPosition({180, -80}).SetSizeDelta({260, 120});
    Text* no = Label("caption", cancel, "CANCEL", 40, White);
    no->rectTransform()->Stretch(0, 0, 0, 10);

    auto* dialog = root->gameObject()->AddComponent<BuyYesNoDialog>();
    dialog->buyButton = buy->gameObject()->AddComponent<Button>();
    dialog->cancelButton = cancel->gameObject()->AddComponent<Button>();
    dialog->itemText = item;
    root->gameObject()->SetActive(false);
    shop->buyYesNoDialog = dialog;
}

void DragLayer() {
    Canvas* canvas = Canvas::Create("DragCanvas", DragCanvasOrder);
    // The drop must land on the slot under it.
    RectTransform* picture = CreateImage(canvas->rectTransform(), {.name = "DragObject", .hits = false});
    picture->SetSizeDelta({130, 130});
    // The controller is kept apart from the picture it moves, so hiding the picture leaves the
    // controller running.
    auto* controller = GameObject::Create("DragController")->AddComponent<DragController>();
    controller->DragObject = picture->gameObject();
}

void BuildShop() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x2E3A55);
    // The sound manager is optional: if no template is registered under that path, the shop is
    // built without it.
    if (const Template* sound = Resources::LoadTemplate("Managers/SoundManager")) Instantiate(*sound);

    // Made before the interface because TopBar and BuyPanel both write into it.
    auto* shop = GameObject::Create("ShopSceneController")->AddComponent<ShopSceneController>();
    Canvas* canvas = Canvas::Create("ShopCanvas", ShopCanvasOrder);
    RectTransform* root = canvas->rectTransform();
    RectTransform* backdrop = Img("backdrop", root, "white", Color::Hex(0x2E3A55));
    backdrop->Stretch();
    Preview(root);
    Tabs(root);
    TopBar(shop, root);
    BuyPanel(shop);
    DragLayer();
    shop->LoadingAnimator = BuildLoadingCurtain(true);
}

// Constructed at program start, this ties the scene's name to its builder; BuildShop itself runs
// only when the scene is built.
const SceneRegistrar registrar("Shop", &BuildShop);
}  // namespace
