/*
 * Feeds mouse and touch events into the engine, runs whole game frames and checks which widget
 * reacts: button clicks and tints, drags and drops, raycast order and lookup of widgets by name.
 * The usual path is Input, then a frame of the game loop, then the widget's handler, which bumps a
 * counter or appends to a list that the test reads. Widget and raycast queries are also asked
 * directly, without a frame in between. Positions are mostly written in canvas units, which match
 * screen pixels at the default size; where the screen differs or a widget is nested, the tests
 * convert or ask for the screen centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/base/event_log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {
// The members are public because the case table below reaches canvas through a UiPointer&, which
// protected access from a derived test class would not allow.
class UiPointer : public EngineFixture {
public:
    // The base set-up has to run first, since the canvas is created inside the engine it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Canvas::Create("Canvas");
    }

    // Button state and clicks are checked after a frame has run, so a test calls this between an
    // input event and the expectation about it.
    static void Frame() { GameLoop::Frame(1 / 60.f); }
    // A press and release a frame apart, the way the driver taps.
    static void Tap(Vector2 screen) {
        Input::PointerDown(screen);
        Frame();
        Input::PointerUp(screen);
        Frame();
    }
    // A box widget with a panel image, centred at `centre` (canvas units).
    static RectTransform* Box(const std::string& name, RectTransform* parent, Vector2 centre, Vector2 size) {
        // Both anchors sit on the parent's bottom left corner, so `centre` counts from there, not
        // from the canvas. A box at {400, 200} in an 800 x 800 parent centred on {480, 540} has
        // its centre at {80 + 400, 140 + 200} = {480, 340}.
        auto* rt = RectTransform::Create(name, parent);
        rt->SetAnchors({0, 0}).SetAnchoredPosition(centre).SetSizeDelta(size);
        // The image is what a raycast hits; without a graphic the rectangle would catch no
        // pointer.
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    // The button is 200 x 100, so one centred on {500, 500} covers x 400 to 600 and y 450 to 550.
    // The tests pick their points on and off the button from these ranges.
    Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 centre, int* clicks) {
        auto* rt = Box(name, parent, centre, {200, 100});
        auto* b = rt->gameObject()->AddComponent<Button>();
        // The counter's address serves both as the subscriber and as the place the handler writes
        // to, so the int must outlive any click the button can still raise.
        b->onClick.Subscribe(clicks, [clicks] { ++*clicks; });
        return b;
    }

    // Not owned here. A test that resets the engine must create a new canvas and store it before
    // using this pointer again.
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiPointer, ClickOnAButtonRaisesOnClickOnce) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    Input::PointerDown(centre);
    Frame();
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    EXPECT_TRUE(b->isPressed());
    Input::PointerUp(centre);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    // Idle frames after the release show that the click is raised once and not repeated from
    // leftover pointer state.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(clicks, 1);
    Tap({10, 10});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, PressAndReleaseInOneFrameStillClicks) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    // Both events arrive before any frame runs, so the system must keep the press and the release
    // apart instead of looking only at the pointer's latest state. The second frame leaves room
    // for the release to be handled one frame after the press.
    Input::PointerDown(centre);
    Input::PointerUp(centre);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, PressedButtonLooksDarkerWhileHeld) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    auto* image = b->GetComponent<Image>();
    image->color = Color(1, 0.5f, 0.5f, 1);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    Input::PointerDown(centre);
    Frame();
    EXPECT_LT(image->drawnColor().r, 1.0f);
    // The tint multiplies the image's own colour channel by channel, here 0.5 times the green of
    // pressedColor. It shows only in drawnColor; image->color keeps the value set above, which is
    // why the later checks can compare against it.
    EXPECT_NEAR(image->drawnColor().g, 0.5f * b->pressedColor.g, 1e-5f);
    Input::PointerMove({1800, 1000});  // sliding off shows the normal look, back on the pressed one
    Frame();
    EXPECT_EQ(image->drawnColor(), image->color);
    EXPECT_FALSE(b->isPressed());
    // The press is still held, so coming back restores the pressed look, and the release over the
    // button counts as a click.
    Input::PointerMove(centre);
    Frame();
    EXPECT_TRUE(b->isPressed());
    Input::PointerUp(centre);
    Frame();
    EXPECT_EQ(image->drawnColor(), image->color);
    EXPECT_EQ(clicks, 1);
    // Set only after the click has been counted, so the greyed look is checked apart from the
    // pressed one.
    b->interactable = false;
    Frame();
    EXPECT_LT(image->drawnColor().a, 1.0f) << "a non-interactable button is greyed";
}

// Each case changes one thing about the scene around the same button, then taps its centre and
// compares the click count. A new rule about what blocks a tap can be added as one more row.
TEST_F(UiPointer, ClickIsWithheldWhenTheButtonCannotTakeIt) {
    struct Case {
        const char* what;
        std::function<void(UiPointer&, Button*)> setup;
        int clicks;
    };
    // The 1920 x 1080 boxes centred on {960, 540} cover the whole canvas, so the button lies under
    // or over them whatever its place, and only draw order and raycast settings decide the result.
    const Case cases[] = {
        {"plain", [](UiPointer&, Button*) {}, 1},
        {"not interactable", [](UiPointer&, Button* b) { b->interactable = false; }, 0},
        {"group not interactable",
         [](UiPointer&, Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0},
        {"panel drawn on top",
         [](UiPointer& t, Button*) {
             // Made after the button under the same parent, so it is drawn later and takes the
             // tap.
             t.Box("blocker", t.canvas->rectTransform(), {960, 540}, {1920, 1080});
         },
         0},
        {"panel on top lets raycasts through",
         [](UiPointer& t, Button*) {
             auto* p = t.Box("overlay", t.canvas->rectTransform(), {960, 540}, {1920, 1080});
             // The group switches off blocking for the panel, while the image itself remains a
             // raycast target; the next case switches off the image's own flag instead.
             p->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         1},
        {"panel on top is no raycast target",
         [](UiPointer& t, Button*) {
             t.Box("overlay", t.canvas->rectTransform(), {960, 540}, {1920, 1080})
                 ->GetComponent<Image>()
                 ->raycastTarget = false;
         },
         1},
        {"panel behind",
         [](UiPointer& t, Button* b) {
             t.Box("back", t.canvas->rectTransform(), {960, 540}, {1920, 1080});
             // The panel was made later and would cover the button, so the button is moved to the
             // end of the sibling list to be drawn over it.
             b->transform().SetAsLastSibling();
         },
         1},
        {"canvas above",
         [](UiPointer& t, Button*) {
             // The second argument is the canvas's order: 5 puts this canvas over the one holding
             // the button, so its panel takes the tap.
             t.Box("curtain", Canvas::Create("Curtain", 5)->rectTransform(), {960, 540}, {1920, 1080});
         },
         0},
        {"canvas below made later",
         [](UiPointer& t, Button*) {
             // Order -1 beats creation time: although made last, this canvas stays beneath the
             // button's canvas.
             t.Box("backdrop", Canvas::Create("Backdrop", -1)->rectTransform(), {960, 540}, {1920, 1080});
         },
         1},
        {"label over the button",
         [](UiPointer&, Button* b) {
             // The label is a child stretched over the whole button, so it is drawn on top of it,
             // yet a text does not catch the pointer by default and the tap reaches the button.
             auto* label = RectTransform::Create("label", b->GetComponent<RectTransform>());
             label->Stretch();
             label->gameObject()->AddComponent<Text>()->text = "OK";
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty engine so that panels of the earlier ones cannot cover
        // the button. The reset leaves the old canvas pointer useless, hence the new canvas before
        // anything is built on it.
        ResetEngine();
        canvas = Canvas::Create("Canvas");
        int clicks = 0;
        Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
        c.setup(*this, b);
        // The centre is read after the setup has run, so the tap follows whatever the case did to
        // the scene.
        Tap(b->GetComponent<RectTransform>()->screenCenter());
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiPointer, ReleasingAwayFromTheButtonIsNoClick) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    Input::PointerDown(centre);
    Frame();
    // The pointer leaves the button while held and is released far from it; the press alone must
    // not be enough to click.
    Input::PointerMove({1500, 900});
    Frame();
    Input::PointerUp({1500, 900});
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, FingerTouchesClickToo) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    // Finger ids need not start at 0. The second touch uses another id and differs only in ending
    // with Canceled, so the count has to stay at 1.
    Input::TouchEvent(3, centre, TouchPhase::Began);
    Frame();
    Input::TouchEvent(3, centre, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(clicks, 1);
    Input::TouchEvent(4, centre, TouchPhase::Began);
    Frame();
    Input::TouchEvent(4, centre, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(clicks, 1) << "a cancelled touch is no click";
}

// Places four widgets apart from each other, one for each reason to block or not: a plain image, a
// text, an image in a group that lets raycasts through, and an inactive image. The last query
// point, {900, 900}, lies on none of them.
TEST_F(UiPointer, PointerOverWidgetCountsOnlyRaycastBlockingGraphics) {
    Box("panel", canvas->rectTransform(), {300, 300}, {200, 200});
    auto* label = RectTransform::Create("caption", canvas->rectTransform());
    label->SetAnchors({0, 0}).SetAnchoredPosition({1000, 300}).SetSizeDelta({300, 80});
    label->gameObject()->AddComponent<Text>()->text = "Score";
    auto* ghost = Box("ghost", canvas->rectTransform(), {1500, 300}, {200, 200});
    ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* hidden = Box("hidden", canvas->rectTransform(), {1500, 800}, {200, 200});
    hidden->gameObject()->SetActive(false);

    EXPECT_TRUE(WidgetQuery::IsOverWidget({300, 300}));
    EXPECT_FALSE(WidgetQuery::IsOverWidget({1000, 300})) << "labels do not block by default";
    EXPECT_FALSE(WidgetQuery::IsOverWidget({1500, 300}));
    EXPECT_FALSE(WidgetQuery::IsOverWidget({1500, 800}));
    EXPECT_FALSE(WidgetQuery::IsOverWidget({900, 900}));

    Input::PointerMove({300, 300});
    // No frame runs between the move and the query, so the answer must come from the current
    // pointer position and not from the last frame's result.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::PointerMove({900, 900});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Input::TouchEvent(1, {300, 300}, TouchPhase::Began);
    // With a finger id the question is about that touch; without one it is about the mouse
    // pointer.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
}

TEST_F(UiPointer, PointerOverWidgetUsesScreenPixelsOnOtherScreens) {
    Screen::SetSize(1024, 768);  // canvas 1920 x 1440, 0.5333 pixels per unit
    auto* corner = RectTransform::Create("coins", canvas->rectTransform());
    // Anchor and pivot both sit at the top right, so the box hangs inwards from that corner. Its
    // 300 x 150 units are 160 x 80 pixels here, covering x 864 to 1024 and y 688 to 768.
    corner->SetAnchors({1, 1}).SetPivot({1, 1}).SetSizeDelta({300, 150});
    corner->gameObject()->AddComponent<Image>();
    EXPECT_TRUE(WidgetQuery::IsOverWidget({1020, 760}));
    EXPECT_FALSE(WidgetQuery::IsOverWidget({1024 - 170, 760}));  // 170 px = 318 units in from the edge
    // 85 pixels are about 159 units, just past the box's height of 150.
    EXPECT_FALSE(WidgetQuery::IsOverWidget({1020, 768 - 85}));
}

TEST_F(UiPointer, TopmostIsTheLastDrawn) {
    // Both boxes cover the same square, so draw order alone decides which is hit: first sibling
    // order, then the image's sortingOrder, which wins over sibling order.
    auto* a = Box("a", canvas->rectTransform(), {500, 500}, {300, 300});
    auto* b = Box("b", canvas->rectTransform(), {500, 500}, {300, 300});
    Vector2 at = a->screenCenter();
    EXPECT_EQ(UiSystem::Raycast(at)->gameObject(), b->gameObject());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(UiSystem::Raycast(at)->gameObject(), a->gameObject());
    b->GetComponent<Image>()->sortingOrder = 1;
    EXPECT_EQ(UiSystem::Raycast(at)->gameObject(), b->gameObject());
    // The two lists run in opposite directions: DrawOrder ends with the topmost graphic, while
    // RaycastAll starts with it, so `a` is last in the hits and first to be drawn.
    auto order = UiSystem::DrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back()->gameObject(), b->gameObject());
    auto all = UiSystem::RaycastAll(at);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->gameObject(), a->gameObject());
}

// Two buttons share one name in two dialogs side by side, at {480, 340} and {1440, 340}. The path
// in front of a name picks between them, and the second half hides one or both in different ways
// to see which is still found.
TEST_F(UiPointer, FindClickableNarrowsByAncestorsAndSkipsHiddenWidgets) {
    auto* win = Box("winDialog", canvas->rectTransform(), {480, 540}, {800, 800});
    auto* lose = Box("loseDialog", canvas->rectTransform(), {1440, 540}, {800, 800});
    auto* body = RectTransform::Create("body", lose);
    body->Stretch();
    int clicks = 0;
    Button* winOk = MakeButton("okButton", win, {400, 200}, &clicks);
    Button* loseOk = MakeButton("okButton", body, {400, 200}, &clicks);
    Vector2 winAt = winOk->GetComponent<RectTransform>()->screenCenter();
    Vector2 loseAt = loseOk->GetComponent<RectTransform>()->screenCenter();

    // The path may leave out ancestors: `body` stands between the dialog and the button and is not
    // named here, though naming it works too.
    auto found = WidgetQuery::FindClickable("loseDialog/okButton");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, loseAt);
    found = WidgetQuery::FindClickable("winDialog/okButton");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, winAt);
    EXPECT_TRUE(WidgetQuery::FindClickable("loseDialog/body/okButton"));
    EXPECT_FALSE(WidgetQuery::FindClickable("body/loseDialog/okButton")) << "ancestors are matched in order";
    EXPECT_FALSE(WidgetQuery::FindClickable("shopDialog/okButton"));
    EXPECT_FALSE(WidgetQuery::FindClickable("cancelButton"));

    // Of two matches the one drawn on top wins, unless a panel covers it.
    EXPECT_EQ(*WidgetQuery::FindClickable("okButton"), loseAt);
    // The cover spans x 990 to 1890 and y 90 to 990, so it hides the lose button's centre and
    // leaves the win button free.
    auto* cover = Box("cover", canvas->rectTransform(), {1440, 540}, {900, 900});
    EXPECT_EQ(*WidgetQuery::FindClickable("okButton"), winAt);
    cover->gameObject()->SetActive(false);
    EXPECT_EQ(*WidgetQuery::FindClickable("okButton"), loseAt);
    lose->gameObject()->SetActive(false);
    EXPECT_EQ(*WidgetQuery::FindClickable("okButton"), winAt);
    EXPECT_FALSE(WidgetQuery::FindClickable("loseDialog/okButton"));

    win->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_FALSE(WidgetQuery::FindClickable("okButton")) << "faded out by its group";
    // Each way of hiding is undone before the next is tried, so a failed lookup has a single
    // cause. The lose dialog stays inactive throughout, leaving the win button as the only
    // candidate.
    win->GetComponent<CanvasGroup>()->alpha = 1;
    winOk->GetComponent<Image>()->visible = false;
    EXPECT_FALSE(WidgetQuery::FindClickable("okButton"));
    winOk->GetComponent<Image>()->visible = true;
    win->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(WidgetQuery::FindClickable("okButton")) << "scaled to nothing";
}

// A real button wins over a plain picture of the same name, even one drawn later. The picture is
// found only once the button is gone.
TEST_F(UiPointer, FindClickablePrefersAButton) {
    int clicks = 0;
    Button* button = MakeButton("playButton", canvas->rectTransform(), {500, 500}, &clicks);
    auto* picture = Box("playButton", canvas->rectTransform(), {1500, 500}, {100, 100});  // drawn later
    EXPECT_EQ(*WidgetQuery::FindClickable("playButton"), button->GetComponent<RectTransform>()->screenCenter());
    Destroy(button->gameObject());
    Frame();
    EXPECT_EQ(*WidgetQuery::FindClickable("playButton"), picture->screenCenter());
}

TEST_F(UiPointer, DragGoesToTheDraggableAndDropsOnTheTargetFirst) {
    std::vector<std::string> calls;
    // The handlers append to one shared list, so the test can check the order of events across the
    // dragged icon and the slot, which are separate objects.
    auto* icon = Box("skillIcon", canvas->rectTransform(), {300, 300}, {120, 120});
    auto* drag = icon->gameObject()->AddComponent<DragEvents>();
    drag->onBeginDrag.Subscribe(&calls, [&](const PointerEventData&) { calls.push_back("begin"); });
    drag->onDrag.Subscribe(&calls, [&](const PointerEventData& e) {
        calls.push_back("drag");
        EXPECT_TRUE(e.dragging);
    });
    drag->onEndDrag.Subscribe(&calls, [&](const PointerEventData&) { calls.push_back("end"); });
    auto* slot = Box("slot", canvas->rectTransform(), {1200, 600}, {150, 150});
    auto* drop = slot->gameObject()->AddComponent<DropEvents>();
    Vector2 droppedAt;
    drop->onDrop.Subscribe(&calls, [&](const PointerEventData& e) {
        calls.push_back("drop");
        droppedAt = e.canvasPosition();
    });
    // A picture following the finger that does not block: the drop still lands on the slot.
    auto* follower = Box("dragObject", canvas->rectTransform(), {0, 0}, {120, 120});
    follower->GetComponent<Image>()->raycastTarget = false;
    // A second subscriber on the same event, registered under the follower, runs beside the
    // logging one.
    drag->onDrag.Subscribe(
        follower, [follower](const PointerEventData& e) { follower->transform().SetPosition(e.canvasPosition()); });

    Input::PointerDown({300, 300});
    Frame();
    // A shift of 5 and 2 pixels is small enough to remain a press, so not even a begin may be
    // reported.
    Input::PointerMove({305, 302});  // under the threshold
    Frame();
    EXPECT_TRUE(calls.empty());
    // Six steps of {150, 50} lead from {300, 300} to {1200, 600}, the slot's centre, and the
    // follower must have kept up with the last step.
    for (int i = 1; i <= 6; ++i) {
        Input::PointerMove({300 + 150.0f * i, 300 + 50.0f * i});
        Frame();
    }
    EXPECT_NEAR(follower->canvasCenter().x, 1200, 0.01f);
    Input::PointerUp({1200, 600});
    Frame();
    // At least begin, one drag, drop and end. The number of drags is left open, but the drop must
    // come directly before the end, so a handler for the end can rely on the drop having been
    // dealt with.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "begin");
    EXPECT_EQ(calls[calls.size() - 2], "drop");
    EXPECT_EQ(calls.back(), "end");
    EXPECT_EQ(droppedAt, Vector2(1200, 600));

    calls.clear();  // released over nothing: no drop, still an end
    Input::PointerDown({300, 300});
    Frame();
    // {700, 900} lies outside the slot, which covers x 1125 to 1275 and y 525 to 675.
    Input::PointerMove({700, 900});
    Frame();
    Input::PointerUp({700, 900});
    Frame();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "drop"), 0);
    EXPECT_EQ(calls.back(), "end");
}

TEST_F(UiPointer, HandlerDestroyingItsOwnDialogIsSafe) {
    int clicks = 0;
    auto* dialog = Box("dialog", canvas->rectTransform(), {960, 540}, {800, 600});
    Button* close = MakeButton("closeButton", dialog, {400, 300}, &clicks);
    GameObject* d = dialog->gameObject();
    // This handler runs while the click is still being delivered and destroys the button's parent
    // along with the button. The counting handler was subscribed first, and its count must still
    // be exactly 1.
    close->onClick.Subscribe(d, [d] { Destroy(d); });
    Tap(close->GetComponent<RectTransform>()->screenCenter());
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_FALSE(WidgetQuery::FindClickable("closeButton"));
}

TEST_F(UiPointer, ButtonDestroyedWhileHeldIsForgotten) {
    int clicks = 0;
    Button* b = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    Vector2 centre = b->GetComponent<RectTransform>()->screenCenter();
    Input::PointerDown(centre);
    Frame();
    // Destroyed between press and release: the release then lands where the button used to be and
    // must not reach the old object.
    Destroy(b->gameObject());
    Frame();
    Input::PointerUp(centre);
    Frame();
    EXPECT_EQ(clicks, 0);
    // A replacement in the same place works from the next press on.
    Button* again = MakeButton("okButton", canvas->rectTransform(), {500, 500}, &clicks);
    // Shows that the abandoned press leaves nothing behind that would swallow or double the next
    // click.
    Tap(again->GetComponent<RectTransform>()->screenCenter());
    EXPECT_EQ(clicks, 1);
}

// Each finger keeps its own pressed widget. Lifting finger 2 clicks only the right button, while
// finger 1 still holds the left one and clicks it later.
TEST_F(UiPointer, TwoFingersPressTwoButtonsAtOnce) {
    int left = 0, right = 0;
    Button* a = MakeButton("leftButton", canvas->rectTransform(), {300, 300}, &left);
    Button* b = MakeButton("rightButton", canvas->rectTransform(), {1600, 300}, &right);
    Vector2 pa = a->GetComponent<RectTransform>()->screenCenter(),
            pb = b->GetComponent<RectTransform>()->screenCenter();
    Input::TouchEvent(1, pa, TouchPhase::Began);
    Input::TouchEvent(2, pb, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    Input::TouchEvent(2, pb, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    Input::TouchEvent(1, pa, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(left, 1);
}

namespace {
// A scene as small as a game dialog: one button that logs when clicked.
void BuildUiClickScene() {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* rt = RectTransform::Create("okButton", canvas->rectTransform());
    // Anchored to the middle of the bottom edge with the pivot on the button's own bottom edge,
    // which is 80 units up; at a height of 96 its centre is at 80 + 48 = 128.
    rt->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 80}).SetSizeDelta({320, 96});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(rt, [] { EventLog::Emit("ok_clicked"); });
}
}  // namespace

TEST_F(UiPointer, DriverClickByNameTapsTheButton) {
    // The scene may already be registered if the test runs more than once in the same process.
    if (!SceneManager::HasScene("UiClickTest")) SceneManager::RegisterScene("UiClickTest", BuildUiClickScene);
    std::vector<std::string> events;
    int listener = EventLog::AddListener([&](const Json& line) { events.push_back(line["event"].get<std::string>()); });
    SceneManager::LoadScene("UiClickTest");
    // Carries out the requested load at once, so the button exists before the frame and the lookup
    // below.
    SceneManager::ProcessPending();
    Frame();

    // What the driver's `click okButton` does: find the centre, tap it (origin bottom left here).
    auto at = WidgetQuery::FindClickable("okButton");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 960, 0.01f);
    EXPECT_NEAR(at->y, 80 + 48, 0.01f);
    Input::PointerDown(*at);
    Frame();
    Input::PointerUp(*at);
    Frame();
    EventLog::RemoveListener(listener);
    // The scene's handler logs only ok_clicked; the tap line comes from the engine. One of each
    // shows that the press and release count as a single tap and reach the button once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ok_clicked"), 1);
    EXPECT_FALSE(WidgetQuery::FindClickable("cancelButton"));
}

// The boxes overlap in steps: low covers x 300 to 700, mid 400 to 800 and top 500 to 900, with top
// not a raycast target. So 350 hits low alone, 500 and 650 hit low and mid, 750 hits mid alone,
// and 850 lies only under top and hits nothing.
TEST_F(UiPointer, RaycastIsTheFirstOfRaycastAllWhereverItLands) {
    auto* low = Box("low", canvas->rectTransform(), {500, 500}, {400, 400});
    auto* mid = Box("mid", canvas->rectTransform(), {600, 500}, {400, 400});
    auto* top = Box("top", canvas->rectTransform(), {700, 500}, {400, 400});
    top->GetComponent<Image>()->raycastTarget = false;  // drawn on top but lets taps through
    struct Case {
        Vector2 canvasPoint;
        size_t hits;
    } cases[] = {{{350, 500}, 1}, {{500, 500}, 2}, {{650, 500}, 2}, {{750, 500}, 1}, {{850, 500}, 0}, {{1500, 500}, 0}};
    for (const auto& c : cases) {
        Vector2 at = CanvasMetrics::ToScreen(c.canvasPoint);
        auto all = UiSystem::RaycastAll(at);
        EXPECT_EQ(all.size(), c.hits) << c.canvasPoint.x;
        // The single raycast must agree with the front of the full list, and give null where that
        // list is empty.
        EXPECT_EQ(UiSystem::Raycast(at), all.empty() ? nullptr : all.front()) << c.canvasPoint.x;
    }
    EXPECT_EQ(UiSystem::Raycast(CanvasMetrics::ToScreen({500, 500}))->gameObject(), mid->gameObject());
    EXPECT_EQ(UiSystem::Raycast(CanvasMetrics::ToScreen({350, 500}))->gameObject(), low->gameObject());
}
