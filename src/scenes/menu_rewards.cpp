// The reward widgets of the main menu: the daily gift with its pop-up, the free-coin video button
// and the achievements button with its panel and row template.
#include "scenes/menu_rewards.h"

#include <string>

#include "core/store_keys.h"
#include "meta/achiement_item.h"
#include "meta/achievemen_manager.h"
#include "meta/achievements.h"
#include "meta/daily_event.h"
#include "meta/daily_reward.h"
#include "meta/reward_burst_animation.h"
#include "meta/reward_ui_controller.h"
#include "platform/animation/animator.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/badge_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "ui/coins/sound_click_button.h"

namespace MenuRewards {
namespace {
using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateImage;

// Assembles the menu's reward widgets in code as trees of objects, stores their parts in the
// fields of the components that run them, and connects key presses to those components' methods.
// Build makes the pop-up first, because the gift and the free-coin group copy its pointers and the
// gift also subscribes to its close key. The achievements part is built in two halves, a panel on
// the canvas and a button under the parent, which the manager component then joins. Its rows come
// from a template registered at start-up under the name below and loaded by that same name.
constexpr const char* RowTemplate = "UI/AchievementItem";
const Color Ink = Color::Hex(0x2B2D42);
const Color Muted = Color::Hex(0x6C6F7D);
const Color White = Color::white();
const Color Badge = Color::Hex(0xE63946);

// The "activate" / "deactivate" look of a round menu button: a slow pulse while it offers something.
Animator* PulseAnimator(GameObject* go) {
    // The Animator sits on the object it scales, so children such as the icon grow with it.
    // Callers put it on the round key and not on the group's root, which keeps the label under the
    // key still.
    auto* a = go->AddComponent<Animator>();
    a->AddBool("activate");
    a->AddBool("deactivate");
    Transform& t = go->transform();
    a->AddState("Idle").AddChannel("scale", Channels::Scale(t), {{0, 1}});
    // One cycle lasts 1.2 seconds and peaks halfway, where a 200-unit key measures 216. The first
    // and last keys are both 1, so the loop restarts without a jump.
    a->AddState("Active")
        .AddChannel("scale", Channels::Scale(t), {{0, 1, Ease::InOutSine}, {0.6f, 1.08f, Ease::InOutSine}, {1.2f, 1}})
        .loop = true;
    // A single key at scale 1 brings the button back to its normal size when it is switched off in
    // the middle of a pulse.
    a->AddState("Inactive").AddChannel("scale", Channels::Scale(t), {{0, 1}});
    // Both looks can be entered from any state, and no transition leads back to Idle. Once a flag
    // has been set, the button moves between Active and Inactive.
    a->AddAnyStateTransition("Active").WhenBool("activate", true);
    a->AddAnyStateTransition("Inactive").WhenBool("deactivate", true);
    return a;
}

// A round button with an icon, the label under it and a thin fill bar between them.
struct RoundButton {
    RectTransform* root;
    GameObject* button;
    Text* label;
};
// Builds the part that the gift and the free-coin group share. The key takes the top 200 of the
// root's 300 units and the label plate the bottom 74, which leaves a gap of 26 between them. The
// fill bar is not made here: BuildDailyReward puts one into that gap, while the free-coin group
// leaves it empty.
RoundButton MakeRoundButton(const std::string& rootName, RectTransform* parent, const std::string& sprite,
                            const std::string& icon) {
    RectTransform* root = RectTransform::Create(rootName, parent);
    root->SetSizeDelta({260, 300});
    RectTransform* button = Img("timerButton", root, sprite);
    button->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({200, 200});
    // The icon covers much of the key, so it takes no hits itself and a press on it reaches the
    // button underneath.
    RectTransform* glyph = CreateImage(button, {.name = "icon", .sprite = icon, .hits = false});
    glyph->SetAnchoredPosition({0, 8}).SetSizeDelta({120, 120});
    RectTransform* plate = CreateImage(root, {.name = "labelPlate", .sprite = "panel_dark", .hits = false});
    plate->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 0}).SetSizeDelta({260, 74});
    Text* label = Label("timeLabel", plate, "---", 40, White);
    // The Button goes on the round image, not on the root, and has no handler yet. The callers
    // fetch it from the returned object and subscribe their own method.
    button->gameObject()->AddComponent<Button>();
    return {root, button->gameObject(), label};
}

// Makes one list row with placeholder texts and hands its parts to AchiementItem through that
// component's fields. The object names and the 820 by 140 size are relied on elsewhere: the
// panel's grid uses cells of the same size.
GameObject* BuildAchievementRow(Transform* parent) {
    RectTransform* row = RectTransform::Create("AchievementItem", parent);
    row->SetSizeDelta({820, 140});
    auto* back = row->gameObject()->AddComponent<Image>();
    back->sprite = "panel";
    auto* item = row->gameObject()->AddComponent<AchiementItem>();
    RectTransform* border =
        CreateImage(row, {.name = "BorderAchi", .sprite = "rounded", .color = Color(1, 1, 1, 0), .hits = false});
    border->Stretch();
    RectTransform* icon = CreateImage(row, {.name = "Icon", .sprite = "icon_trophy", .hits = false});
    icon->SetAnchors({0, 0.5f}).SetAnchoredPosition({80, 0}).SetSizeDelta({96, 96});
    Text* name = Label("text_Name", row, "", 38, Ink, TextAnchor::MiddleLeft);
    // The insets run left, bottom, right, top. In a row 140 high the name gets 140 - 84 - 8 = 48
    // units at the top, and the goal text gets 140 - 6 - 58 = 76 below it. The right inset of 260
    // clears the claim key, which reaches 24 + 220 = 244 units in from the edge.
    name->rectTransform()->Stretch(150, 84, 260, 8);
    // Room for two lines: the longer goals break rather than run under the claim key.
    Text* info = Label("text_infor", row, "", 28, Muted, TextAnchor::MiddleLeft);
    info->rectTransform()->Stretch(150, 6, 260, 58);
    info->wrap = true;
    RectTransform* claim = Img("btn_Money", row, "button_yellow");
    claim->SetAnchors({1, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({-24, 0}).SetSizeDelta({220, 104});
    RectTransform* coin = CreateImage(claim, {.name = "coin", .sprite = "coin", .hits = false});
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({44, 6}).SetSizeDelta({54, 54});
    Text* money = Label("text_Money", claim, "0", 40, White, TextAnchor::MiddleLeft);
    money->rectTransform()->Stretch(80, 10, 10, 0);
    RectTransform* done = CreateImage(row, {.name = "DoneAchi", .sprite = "icon_tick", .hits = false});
    // The tick is centred where the claim key is: 24 units of margin plus half of 220 gives 134.
    // It can therefore take the key's place without moving anything else, and it stays hidden
    // until then.
    done->SetAnchors({1, 0.5f}).SetAnchoredPosition({-134, 0}).SetSizeDelta({96, 96});
    done->gameObject()->SetActive(false);

    item->text_infor = info;
    item->text_Money = money;
    item->text_Name = name;
    item->btn_Money = claim->gameObject()->AddComponent<Button>();
    item->DoneAchi = done->gameObject();
    item->Icon = icon->gameObject();
    item->BorderAchi = border->gameObject();

    // "On": the paid row shrinks away; the claim button goes first, the coins' cue and the row's
    // removal come at the end.
    auto* a = row->gameObject()->AddComponent<Animator>();
    a->AddTrigger("On");
    Transform& t = row->gameObject()->transform();
    a->AddState("Idle").AddChannel("scale", Channels::Scale(t), {{0, 1}});
    // The second event is set at 0.3 seconds, the time of the last scale key, so the two have to
    // be changed together or the row's end will no longer match its animation. No transition
    // leaves this state, so a row that has played it stays at a fifth of its size.
    a->AddState("On")
        .AddChannel("scale", Channels::Scale(t), {{0, 1, Ease::InBack}, {0.3f, 0.2f}})
        .AddEvent(0, "DisActiveBtn")
        .AddEvent(0.3f, "ADoneNow");
    a->AddTransition("Idle", "On").WhenTrigger("On");
    return row->gameObject();
}
// Registration happens during static initialisation, before any scene code can ask for the
// template. RowTemplate is constexpr, so its value is ready whatever order the program's static
// objects are built in.
static const TemplateRegistrar rowTemplate(RowTemplate, &BuildAchievementRow);
}  // namespace

// The last number of an entry is its goal and the one before it the reward. The wording has to
// suit the goal, which is why a goal of 1 has "level" and a goal of 25 has "levels". Several
// entries may share a counter: the three on KillEnemies are reached at 50, 500 and 2000.
std::vector<Achievement> AuthoredAchievements() {
    return {
        {"Defeat", "enemies", StoreKeys::KillEnemies, 100, 50},
        {"Beat", "enemies", StoreKeys::KillEnemies, 500, 500},
        {"Knock out", "enemies", StoreKeys::KillEnemies, 2000, 2000},
        {"Win", "level", StoreKeys::WinCount, 50, 1},
        {"Win", "levels", StoreKeys::WinCount, 500, 25},
        {"Double", "rewards", StoreKeys::DoubleCoins, 200, 5},
        {"Open", "daily gifts", StoreKeys::MisteryBox, 300, 7},
        {"Start", "endless waves", StoreKeys::EndlessWa, 300, 20},
        {"Reach endless wave", "", StoreKeys::WaveEndless, 500, 10},
    };
}

// The dark background is a sibling of the pop-up, not its parent, so the two are switched on and
// off separately and have to be moved together. It is created first and so lies behind.
RewardPopup BuildRewardPopup(RectTransform* canvas) {
    RectTransform* bg = Img("rewardUIBG", canvas, "white", Color(0, 0, 0, 0.72f));
    bg->Stretch();
    RectTransform* root = RectTransform::Create("rewardUI", canvas);
    root->Stretch();
    auto* popup = root->gameObject()->AddComponent<RewardUIController>();

    // Created before the gift box and the reward so that it is drawn behind them. All three are
    // centred on (0, 60), so the rays spread from whichever of the two is showing.
    RectTransform* burst = CreateImage(root, {.name = "sunburst", .sprite = "sunburst", .hits = false});
    burst->SetAnchoredPosition({0, 60}).SetSizeDelta({900, 900});
    auto* burstAnimator = burst->gameObject()->AddComponent<Animator>();
    burstAnimator->AddTrigger("Running");
    Transform& bt = burst->gameObject()->transform();
    burstAnimator->AddState("Idle").AddChannel("scale", Channels::Scale(bt), {{0, 1}});
    AnimatorState& running = burstAnimator->AddState("Running");
    // A full turn ends at the angle where it began, so the spin carries on smoothly when the state
    // loops every 8 seconds.
    running.AddChannel("spin", Channels::RotationZ(bt), {{0, 0}, {8, 360}});
    running.AddChannel("scale", Channels::Scale(bt), {{0, 0.3f, Ease::OutBack}, {0.4f, 1}});
    running.loop = true;
    burstAnimator->AddTransition("Idle", "Running").WhenTrigger("Running");
    burst->gameObject()->AddComponent<RewardBurstAnimation>()->BurstAnimator = burstAnimator;

    RectTransform* box = CreateImage(root, {.name = "animatedGiftBox", .sprite = "icon_gift", .hits = false});
    box->SetAnchoredPosition({0, 60}).SetSizeDelta({360, 360});
    RectTransform* reward = RectTransform::Create("reward", root);
    reward->SetAnchoredPosition({0, 60}).SetSizeDelta({600, 200});
    RectTransform* coin = CreateImage(reward, {.name = "coinIcon", .sprite = "coin", .hits = false});
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({110, 0}).SetSizeDelta({150, 150});
    Text* amount = Label("rewardText", reward, "+0", 130, Color::Hex(0xFFC83D), TextAnchor::MiddleLeft);
    amount->rectTransform()->Stretch(210, 0, 0, 0);
    auto* pop = reward->gameObject()->AddComponent<Animator>();
    pop->AddTrigger("Reward");
    Transform& rt = reward->gameObject()->transform();
    pop->AddState("Idle").AddChannel("scale", Channels::Scale(rt), {{0, 1}});
    pop->AddState("Reward").AddChannel("scale", Channels::Scale(rt),
                                       {{0, 1, Ease::OutQuad}, {0.15f, 1.25f, Ease::InQuad}, {0.35f, 1}});
    pop->AddTransition("Idle", "Reward").WhenTrigger("Reward");
    // An exit time of 1 means the whole clip has played, here 0.35 seconds. Going back to Idle is
    // what lets the trigger work again, since the transition into Reward starts there; both states
    // have scale 1 at the handover, so nothing jumps.
    pop->AddTransition("Reward", "Idle").ExitTime(1);
    // Under the reward, above the close key: clear of the menu's title dimmed behind the pop-up.
    Text* congrats = Label("congratsText", root, "CONGRATULATIONS!", 90, White);
    // The text covers -235 to -115 in height and the close key below it -395 to -265, leaving 30
    // units between them.
    congrats->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -175}).SetSizeDelta({1400, 120});

    // CloseButtonOf finds this key by its object name. If the name changes in one place and not
    // the other, the lookup returns null and the key is left without the handler that hides the
    // pop-up.
    RectTransform* close = Img("closeButton", root, "button_red");
    close->SetAnchoredPosition({0, -330}).SetSizeDelta({130, 130});
    RectTransform* x = CreateImage(close, {.name = "icon", .sprite = "icon_close", .hits = false});
    x->SetSizeDelta({70, 70});
    close->gameObject()->AddComponent<Button>();
    close->gameObject()->AddComponent<SoundClickButton>();

    popup->animatedGiftBox = &box->gameObject()->transform();
    popup->congratsText = congrats->gameObject();
    popup->sunburst = burst->gameObject();
    popup->reward = reward->gameObject();
    popup->coinIcon = coin->gameObject();
    popup->rewardText = amount;
    popup->animateReward = true;
    popup->rewardUIBG = bg->gameObject();
    // Both objects are switched off last, once the tree is complete and the controller has its
    // parts. From here on, a search through the pop-up has to include inactive objects.
    bg->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return {root->gameObject(), bg->gameObject(), popup};
}

// The background is moved first and the pop-up second, so the pop-up ends up last with the
// background directly beneath it. In the opposite order the dark sheet would cover the pop-up. An
// empty RewardPopup is accepted and nothing is moved.
void BringToFront(const RewardPopup& popup) {
    if (popup.rewardUIBG) popup.rewardUIBG->transform().SetAsLastSibling();
    if (popup.rewardUI) popup.rewardUI->transform().SetAsLastSibling();
}

namespace {
Button* CloseButtonOf(const RewardPopup& popup) {
    if (!popup.rewardUI) return nullptr;
    // The argument true includes inactive objects, which is needed because BuildRewardPopup
    // returns the pop-up switched off.
    for (Button* b : popup.rewardUI->GetComponentsInChildren<Button>(true))
        if (b->gameObject()->name() == "closeButton") return b;
    return nullptr;
}
}  // namespace

// Adds a countdown bar and a DailyReward component to the shared round button. An empty pop-up is
// tolerated while building: the two pop-up fields stay null and no close handler is subscribed.
DailyReward* BuildDailyReward(RectTransform* parent, const RewardPopup& popup) {
    RoundButton b = MakeRoundButton("DailyReward", parent, "button_red", "icon_gift");
    auto* gift = b.root->gameObject()->AddComponent<DailyReward>();
    RectTransform* track = CreateImage(b.root, {.name = "progressTrack", .sprite = "bar_back", .hits = false});
    // The bar is centred 88 units above the bottom edge and is 22 high, so it spans 77 to 99 and
    // fits the gap between the plate, which ends at 74, and the key, which starts at 100.
    track->SetAnchors({0.5f, 0}).SetAnchoredPosition({0, 88}).SetSizeDelta({200, 22});
    RectTransform* fill = CreateImage(track, {.name = "_progress", .sprite = "bar_fill", .hits = false});
    fill->Stretch(3, 3, 3, 3);
    auto* fillImage = fill->gameObject()->GetComponent<Image>();
    fillImage->fillAmount = 0;
    gift->timeLabel = b.label;
    gift->timerButton = b.button->GetComponent<Button>();
    gift->_progress = fillImage;
    // The span is given in three parts that belong together: 6 hours, 0 minutes and 0 seconds make
    // 21600 seconds.
    gift->hours = 6;
    gift->minutes = 0;
    gift->seconds = 0;
    gift->dailyRewardBtn = b.button;
    PulseAnimator(b.button);
    gift->rewardUI = popup.rewardUI;
    gift->rewardUIBG = popup.rewardUIBG;
    gift->timerButton->onClick.Subscribe(gift, &DailyReward::rewardClicked);
    // BuildDailyEvent shares this pop-up but does not subscribe to its close key, so closing goes
    // through the gift even after a free-coin reward. Calling this builder twice with one pop-up
    // would leave two handlers on the key.
    if (Button* close = CloseButtonOf(popup)) close->onClick.Subscribe(gift, &DailyReward::HideRewardUI);
    return gift;
}

DailyEvent* BuildDailyEvent(RectTransform* parent, const RewardPopup& popup) {
    RoundButton b = MakeRoundButton("DailyEvent", parent, "button_blue", "icon_video");
    auto* free = b.root->gameObject()->AddComponent<DailyEvent>();
    // The badge is a child of the key itself, so it grows and shrinks with the pulse. Its text
    // starts at "0" and is handed to the component as CountNumAds.
    Text* number = UiKit::CreateBadge(b.button->GetComponent<RectTransform>(), {.name = "allowance",
                                                                                .labelName = "CountNumAds",
                                                                                .text = "0",
                                                                                .at = {-22, -22},
                                                                                .side = 70,
                                                                                .fontSize = 38,
                                                                                .color = Badge})
                       .label;
    free->timeLabel = b.label;
    free->timerButton = b.button->GetComponent<Button>();
    free->CountNumAds = number;
    // The two clock times span a whole day, from its first second to its last.
    free->StartTime = "00:00:00";
    free->EndTime = "23:59:59";
    free->dailyRewardBtn = b.button;
    PulseAnimator(b.button);
    free->rewardUI = popup.rewardUI;
    free->rewardUIBG = popup.rewardUIBG;
    free->timerButton->onClick.Subscribe(free, &DailyEvent::FreeCoinWatchAds);
    return free;
}

namespace {
// The achievements panel: a dark backdrop, the card with its heading, the coin balance, the close
// key and the list; it scales in on "achiementon" and out on "achiementoff" (inactive at first).
struct AchievementsPanel {
    RectTransform* panel;
    Achievements* achievements;
    Animator* slide;
};

// The Animator sits on the panel but scales the card, so the backdrop keeps covering the screen
// while the card grows or shrinks. The hide event comes at 0.25 seconds, together with the last
// scale key, so the card has finished shrinking by then. Both states can be entered from any
// other, which lets a panel be reopened while it is still closing.
Animator* SlideAnimator(GameObject* panel, RectTransform* card) {
    auto* slide = panel->AddComponent<Animator>();
    slide->AddTrigger("achiementon");
    slide->AddTrigger("achiementoff");
    Transform& ct = card->gameObject()->transform();
    slide->AddState("Idle").AddChannel("scale", Channels::Scale(ct), {{0, 1}});
    slide->AddState("Show").AddChannel("scale", Channels::Scale(ct), {{0, 0.6f, Ease::OutBack}, {0.3f, 1}});
    slide->AddState("Hide")
        .AddChannel("scale", Channels::Scale(ct), {{0, 1, Ease::InBack}, {0.25f, 0.6f}})
        .AddEvent(0.25f, "ASetActiveFalse");
    slide->AddAnyStateTransition("Show").WhenTrigger("achiementon");
    slide->AddAnyStateTransition("Hide").WhenTrigger("achiementoff");
    return slide;
}

AchievementsPanel BuildAchievementsPanel(RectTransform* canvas) {
    auto [panel, card] = UiKit::CreatePanel(canvas, {.name = "panel_Achi", .cardSize = {1760, 1000}});
    Text* heading = Label("title", card, "ACHIEVEMENTS", 64, Ink);
    heading->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -30}).SetSizeDelta(
        {900, 90});
    RectTransform* coinBar = Img("coinBar", card, "panel_dark");
    coinBar->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({50, -32}).SetSizeDelta({320, 90});
    RectTransform* coin = CreateImage(coinBar, {.name = "coin", .sprite = "coin", .hits = false});
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({48, 0}).SetSizeDelta({66, 66});
    Text* coins = Label("TextCoin", coinBar, "0", 44, Color::Hex(0xFFC83D), TextAnchor::MiddleRight);
    coins->rectTransform()->Stretch(90, 0, 22, 0);
    RectTransform* back = Img("btn_Back", card, "button_red");
    back->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-40, -26}).SetSizeDelta({110, 110});
    RectTransform* x = CreateImage(back, {.name = "icon", .sprite = "icon_close", .hits = false});
    x->SetSizeDelta({60, 60});
    RectTransform* list = RectTransform::Create("panel_AchiScroll", card);
    // The top inset of 150 clears the heading, the coin bar and the back key, the lowest of which
    // ends 26 + 110 = 136 units down. What remains for the list is 1680 by 820 units.
    list->Stretch(40, 30, 40, 150);
    auto* grid = list->gameObject()->AddComponent<LayoutGroup>();
    grid->kind = LayoutGroup::Kind::Grid;
    // Two cells, the spacing and the padding take 820 + 14 + 820 + 10 = 1664 of the 1680 units.
    // The nine authored entries fill five lines, 5 * 140 + 4 * 14 = 756 units high. An eleventh
    // entry would start a sixth line and need 910, more than the 820 available.
    grid->columns = 2;
    grid->cellSize = {820, 140};
    grid->spacing = 14;
    grid->paddingLeft = 10;
    grid->centre = true;

    auto* achievements = panel->gameObject()->AddComponent<Achievements>();
    achievements->TextCoin = coins;
    // The back key gets its handler later, in BuildAchievements, because the manager it calls does
    // not exist yet.
    achievements->btn_Back = back->gameObject()->AddComponent<Button>();
    achievements->panel_AchiScroll = list;
    // No rows are made here. The component receives the template, the parent for the rows and the
    // list of entries.
    achievements->AchievementItem = Resources::LoadTemplate(RowTemplate);
    achievements->achi = AuthoredAchievements();
    Animator* slide = SlideAnimator(panel->gameObject(), card);
    panel->gameObject()->SetActive(false);
    return {panel, achievements, slide};
}
}  // namespace

AchievemenManager* BuildAchievements(RectTransform* parent, RectTransform* canvas, GameObject* startScreen,
                                     GameObject* title) {
    const AchievementsPanel p = BuildAchievementsPanel(canvas);

    // The menu's button and its badge.
    RectTransform* root = RectTransform::Create("AchievemenManager", parent);
    root->SetSizeDelta({200, 200});
    root->gameObject()->SetTag(AchievemenManager::Tag);
    RectTransform* button = Img("achievementsButton", root, "button_yellow");
    button->Stretch();
    RectTransform* trophy = CreateImage(button, {.name = "icon", .sprite = "icon_trophy", .hits = false});
    trophy->SetAnchoredPosition({0, 6}).SetSizeDelta({120, 120});
    // This badge hangs on the root beside the button and is created after it, so it is drawn on
    // top. It starts hidden, unlike the free-coin allowance.
    auto [badge, badgeText] = UiKit::CreateBadge(root, {.name = "RedCircle",
                                                        .labelName = "Text_Achi",
                                                        .at = {-18, -18},
                                                        .side = 72,
                                                        .fontSize = 40,
                                                        .color = Badge,
                                                        .active = false});

    auto* manager = root->gameObject()->AddComponent<AchievemenManager>();
    manager->RedCircle = badge->gameObject();
    manager->panel_Achi = p.panel->gameObject();
    manager->Text_Achi = badgeText;
    manager->AchievementAni = p.slide;
    manager->StartCavans = startScreen;
    manager->Title = title;
    // The menu's button and the panel's back key both call the manager, which holds the panel, its
    // Animator and the two menu objects. Opening and closing therefore go through one component.
    button->gameObject()->AddComponent<Button>()->onClick.Subscribe(manager, &AchievemenManager::ShowAchievement);
    p.achievements->btn_Back->onClick.Subscribe(manager, &AchievemenManager::HideAchievement);
    return manager;
}

Widgets Build(RectTransform* parent, RectTransform* canvas, GameObject* startScreen, GameObject* title) {
    Widgets w;
    w.popup = BuildRewardPopup(canvas);
    RectTransform* column = RectTransform::Create("rewardButtons", parent);
    // Down the left edge, below the menu's status panel.
    column->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({40, -140}).SetSizeDelta({260, 900});
    // The three groups need 300 + 24 + 300 + 24 + 200 = 848 of the column's 900 units, so another
    // group would need a taller column.
    auto* layout = column->gameObject()->AddComponent<LayoutGroup>();
    layout->kind = LayoutGroup::Kind::Vertical;
    layout->spacing = 24;
    w.dailyReward = BuildDailyReward(column, w.popup);
    w.dailyEvent = BuildDailyEvent(column, w.popup);
    w.achievements = BuildAchievements(column, canvas, startScreen, title);
    // At this point the canvas holds the background, the pop-up and then the achievements panel,
    // which would cover them. The call changes that order to panel, background, pop-up.
    BringToFront(w.popup);
    return w;
}
}  // namespace MenuRewards
