/*
 * Runs the UI widgets through whole frames with simulated pointer input and checks their values,
 * events, canvas rectangles and draw commands. A test builds a small tree under the fixture's
 * canvas, sends presses and moves through Input, steps GameLoop so the widgets react, then reads
 * the result back. Expected numbers are in canvas units around a centre of {960, 540}, and
 * CanvasMetrics::ToScreen turns them into pointer positions. Drawing checks need no pointer: they
 * collect a frame from Renderer and look at the order, shape and colour of the canvas commands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/game_loop.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {
// Holds the canvas that tests hang their widgets on, with helpers that follow each input change
// with a frame. gtest builds a new fixture object for each test, so nothing stored here carries
// over.
class UiWidgets : public EngineFixture {
public:
    // The base set-up comes first, so the canvas is created in the engine state it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    // The step is fixed, so frame counts stand for time: 30 frames are half a second.
    static void Frame() { GameLoop::Frame(1 / 60.f); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Press and release get a frame each, so the widgets see them as two separate changes.
    static void Tap(Vector2 screen) {
        Input::PointerDown(screen);
        Frame();
        Input::PointerUp(screen);
        Frame();
    }
    // Drags from `from` to `to` in `steps` frames, optionally holding still before letting go.
    static void Drag(Vector2 from, Vector2 to, int steps, int holdFrames) {
        // The press has its own frame before any movement, so the drag starts from a settled
        // position.
        Input::PointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps i / steps from being an integer division, which would leave the
            // pointer at `from` until the last step. With 30 steps over 360 units the pointer
            // moves 12 units a frame.
            Input::PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        // Resting here lets the release happen at no speed, so only the distance counts. With
        // holdFrames 0 the release follows the last move directly and the gesture ends as a swipe.
        Frames(holdFrames);
        Input::PointerUp(to);
        Frame();
    }
    // Anchoring to {0, 0} makes `centre` a position counted from the parent's lower left corner.
    // Under the canvas root, centre {960, 540} with size {1000, 40} covers x 460 to 1460 and y 520
    // to 560, the numbers the slider tests build on.
    RectTransform* Panel(const std::string& name, RectTransform* parent, Vector2 centre, Vector2 size) {
        auto* rt = RectTransform::Create(name, parent);
        rt->SetAnchors({0, 0}).SetAnchoredPosition(centre).SetSizeDelta(size);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    static void ExpectNear(const Rect& got, const Rect& want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.width, want.width, 0.01f);
        EXPECT_NEAR(got.height, want.height, 0.01f);
    }
    // The commands handed out point into the list, kept until the next call.
    static std::vector<DrawCommand> CanvasCommands() {
        static DrawList list;
        Renderer::CollectFrame(list);
        std::vector<DrawCommand> out;
        // Commands of other draw spaces are dropped, so index 0 is the first thing drawn on a
        // canvas and the size counts canvas drawing alone.
        for (auto& c : list.commands())
            if (c.space == DrawSpace::Canvas) out.push_back(c);
        return out;
    }

    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiWidgets, SliderClampsRoundsAndReportsRealChanges) {
    auto* rt = Panel("progressBar", canvas->rectTransform(), {960, 540}, {1000, 40});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    std::vector<float> seen;
    slider->onValueChanged.Subscribe(&seen, [&](float v) { seen.push_back(v); });
    slider->SetValue(0.35f);
    // Setting the same value again must not raise the event, so 0.35 appears once in `seen`. After
    // it 1.7 is clamped to 1 and -3 to 0, and the event carries the clamped values.
    slider->SetValue(0.35f);
    slider->SetValue(1.7f);
    slider->SetValue(-3);
    EXPECT_EQ(seen, (std::vector<float>{0.35f, 1, 0}));
    // The value changes but the list stays at three entries.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Whole numbers round to the nearest, so 6.6 becomes 7, and 7 in the range 0 to 10 is 0.7 of
    // the track.
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
}

TEST_F(UiWidgets, SliderFillFollowsTheValueAndThePointer) {
    auto* rt = Panel("healthSlider", canvas->rectTransform(), {960, 540}, {1000, 40});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    auto* area = RectTransform::Create("fillArea", rt);
    area->Stretch();
    auto* fill = RectTransform::Create("fill", area);
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->SetValue(0.25f);
    // The rectangle is read with no frame in between, so the fill must already match the new
    // value. A quarter of the 1000 unit track is 250, starting at its left end, 460.
    Rect r = fill->canvasRect();
    EXPECT_NEAR(r.x, 460, 0.01f);
    EXPECT_NEAR(r.width, 250, 0.01f);

    // Pressing at three quarters of the track, then dragging back to a tenth.
    Vector2 at = CanvasMetrics::ToScreen({460 + 750, 540});
    // A press on the track jumps to that point at once: (1210 - 460) / 1000 = 0.75. No drag is
    // needed first.
    Input::PointerDown(at);
    Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The pointer also moves up 20 units here, which must not affect a horizontal slider.
    Input::PointerMove(CanvasMetrics::ToScreen({460 + 100, 560}));
    Frame();
    Input::PointerUp(CanvasMetrics::ToScreen({460 + 100, 560}));
    Frame();
    EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);

    // In this direction the fill hangs on the right end of the track, 1460, and grows leftwards:
    // 0.4 covers 1060 to 1460.
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(0.4f);
    Frame();
    r = fill->canvasRect();
    EXPECT_NEAR(r.x + r.width, 1460, 0.01f);
    EXPECT_NEAR(r.width, 400, 0.01f);

    slider->interactable = false;
    // On a live slider running right to left this point would mean (1460 - 470) / 1000 = 0.99, so
    // an ignored tap is easy to tell from an accepted one.
    Tap(CanvasMetrics::ToScreen({470, 540}));
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4f);
}

TEST_F(UiWidgets, ToggleFlipsOnClickAndShowsItsMark) {
    auto* rt = Panel("soundToggle", canvas->rectTransform(), {300, 300}, {120, 120});
    auto* mark = RectTransform::Create("check", rt);
    mark->Stretch(10, 10, 10, 10);
    auto* markImage = mark->gameObject()->AddComponent<Image>();
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->graphic = markImage;
    // The toggle is switched on before the subscription and without notifying, so `seen` holds
    // only what the taps cause.
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe(&seen, [&](bool on) { seen.push_back(on); });

    // The mark has an image of its own and lies over the tapped centre, yet the tap has to reach
    // the toggle beneath it.
    Tap(rt->screenCenter());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(markImage->visible);
    Tap(rt->screenCenter());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(markImage->visible);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(seen.size(), 2u);
    // A tap that got through would turn the toggle off, so its staying on shows that the tap was
    // ignored.
    toggle->interactable = false;
    Tap(rt->screenCenter());
    EXPECT_TRUE(toggle->isOn());
}

namespace {
// What MakePages hands back: the view, and its buttons indexed by page. The scene objects own
// neither through this struct; the pointers are plain.
struct PagedView {
    PagedScrollView* view;
    std::vector<Button*> items;  // one button in the middle of each page
};
// Builds `pages` pages with one button each. `clicks` is both the subscriber key and the shared
// counter, so it has to outlive any click on these buttons. Pages count from 0 and the level names
// from 1: page 1 holds "level2".
PagedView MakePages(RectTransform* parent, int pages, int* clicks) {
    auto* rt = RectTransform::Create("scrollSnap", parent);
    rt->SetSizeDelta({600, 400});  // centred: x 660..1260, so the next page lies on screen beside it
    auto* view = rt->gameObject()->AddComponent<PagedScrollView>();
    view->content = RectTransform::Create("content", rt);
    PagedView out{view, {}};
    for (int i = 0; i < pages; ++i) {
        auto* page = RectTransform::Create("map" + std::to_string(i), view->content.get());
        auto* item = RectTransform::Create("level" + std::to_string(i + 1), page);
        item->SetSizeDelta({200, 200});
        item->gameObject()->AddComponent<Image>();
        auto* b = item->gameObject()->AddComponent<Button>();
        b->onClick.Subscribe(clicks, [clicks] { ++*clicks; });
        out.items.push_back(b);
    }
    return out;
}
}  // namespace

TEST_F(UiWidgets, PagedScrollViewSnapsToTheNearestPageAfterADrag) {
    int clicks = 0;
    PagedView pv = MakePages(canvas->rectTransform(), 3, &clicks);
    std::vector<int> pages;
    pv.view->onPageChanged.Subscribe(&pages, [&](int p) { pages.push_back(p); });
    // The first frame comes before any reading or dragging, so the view has settled on its page.
    Frame();
    EXPECT_EQ(pv.view->currentPage(), 0);
    Vector2 centre = CanvasMetrics::ToScreen({960, 540});

    // A slow drag of 0.6 of a page to the left, held still before release: the next page.
    Drag(centre, centre - Vector2{360, 0}, 30, 12);
    EXPECT_EQ(pv.view->currentPage(), 1);
    EXPECT_TRUE(pv.view->isSnapping());
    Frames(30);  // more than the snap duration
    EXPECT_FALSE(pv.view->isSnapping());
    EXPECT_NEAR(pv.view->scrollPosition(), 1, 1e-4f);
    EXPECT_NEAR(pv.items[1]->GetComponent<RectTransform>()->canvasCenter().x, 960, 0.01f);
    EXPECT_EQ(clicks, 0) << "a drag over a level button is no click";

    // A slow drag of 0.3 of a page: back to where it was.
    Drag(centre, centre - Vector2{180, 0}, 30, 12);
    Frames(30);
    EXPECT_EQ(pv.view->currentPage(), 1);
    EXPECT_NEAR(pv.view->scrollPosition(), 1, 1e-4f);

    // A fast short swipe to the right: the previous page.
    Drag(centre, centre + Vector2{100, 0}, 2, 0);
    Frames(30);
    EXPECT_EQ(pv.view->currentPage(), 0);
    EXPECT_NEAR(pv.view->scrollPosition(), 0, 1e-4f);

    // Past the first page the content gives a little and comes back.
    Drag(centre, centre + Vector2{300, 0}, 20, 12);
    Frames(30);
    EXPECT_EQ(pv.view->currentPage(), 0);
    // Only real changes of page are reported. The drag that fell back to page 1 and the pull past
    // page 0 add no entry.
    EXPECT_EQ(pages, (std::vector<int>{1, 0}));

    // Items on the page shown click; those of hidden pages are neither hit nor found.
    Tap(pv.items[0]->GetComponent<RectTransform>()->screenCenter());
    EXPECT_EQ(clicks, 1);
    // The neighbour's centre is still on the screen, one page width of 600 to the right, so being
    // off screen cannot explain the missed click. Lying outside the view has to.
    Vector2 beside = pv.items[1]->GetComponent<RectTransform>()->screenCenter();
    EXPECT_NEAR(beside.x, 960 + 600, 0.01f);
    Tap(beside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(WidgetQuery::IsOverWidget(beside));
    EXPECT_TRUE(WidgetQuery::FindClickable("level1"));
    EXPECT_FALSE(WidgetQuery::FindClickable("level2"));
}

TEST_F(UiWidgets, PagedScrollViewStartsOnItsStartingPageAndClampsPages) {
    int clicks = 0;
    PagedView pv = MakePages(canvas->rectTransform(), 5, &clicks);
    // Set ahead of the first frame. Index 9 is past the end of five pages, so the view opens on
    // the last one, index 4.
    pv.view->startingPage = 9;
    Frame();
    EXPECT_EQ(pv.view->currentPage(), 4);
    EXPECT_NEAR(pv.view->scrollPosition(), 4, 1e-4f);

    int prevClicks = 0;
    auto* prev = RectTransform::Create("prevButton", canvas->rectTransform());
    prev->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetSizeDelta({100, 100});
    prev->gameObject()->AddComponent<Image>();
    // The button and the dots are assigned after the view has already run a frame, so it has to
    // pick them up late. The test's own subscription on the button must keep working beside the
    // view's reaction.
    pv.view->previousButton = prev->gameObject()->AddComponent<Button>();
    pv.view->previousButton->onClick.Subscribe(&prevClicks, [&] { ++prevClicks; });
    std::vector<Ref<GameObject>> dots;
    for (int i = 0; i < 5; ++i) dots.emplace_back(GameObject::Create("dot" + std::to_string(i)));
    pv.view->pageIndicators = dots;
    Frame();
    Tap(prev->screenCenter());
    Frames(30);
    EXPECT_EQ(prevClicks, 1);
    EXPECT_EQ(pv.view->currentPage(), 3);
    EXPECT_NEAR(pv.view->scrollPosition(), 3, 1e-4f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dots[static_cast<size_t>(i)]->activeSelf(), i == 3);

    // With animation off the position is checked without running a frame, so the jump must be
    // immediate. The page -2 is clamped to 0.
    pv.view->SetPage(-2, false);
    EXPECT_EQ(pv.view->currentPage(), 0);
    EXPECT_NEAR(pv.view->scrollPosition(), 0, 1e-4f);
}

TEST_F(UiWidgets, PagedScrollViewWorksWhileTheGameIsPaused) {
    int clicks = 0;
    PagedView pv = MakePages(canvas->rectTransform(), 3, &clicks);
    Frame();
    // With scaled time standing still, the snap can only finish if it runs on unscaled time.
    Time::SetTimeScale(0);
    pv.view->SetPage(2);
    Frames(30);
    EXPECT_NEAR(pv.view->scrollPosition(), 2, 1e-4f);
    // The time scale is static state and not part of the fixture object, so it is put back.
    Time::SetTimeScale(1);
}

TEST_F(UiWidgets, CanvasGroupAlphaReachesTheDrawnColour) {
    auto* dialog = RectTransform::Create("dialog", canvas->rectTransform());
    dialog->Stretch();
    auto* outer = dialog->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* body = RectTransform::Create("body", dialog);
    body->Stretch(100, 100, 100, 100);
    auto* inner = body->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    auto* image = body->gameObject()->AddComponent<Image>();
    image->color = Color(1, 1, 1, 0.8f);
    auto* label = RectTransform::Create("title", body);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Paused";

    auto cmds = CanvasCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Polygon);
    // Alphas multiply down the tree: 0.8 from the image times 0.5 for each group gives 0.2. The
    // title has an alpha of 1 of its own and ends at 0.25.
    EXPECT_NEAR(cmds[0].color.a, 0.8f * 0.5f * 0.5f, 1e-5f);
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[1].text, "Paused");
    EXPECT_NEAR(cmds[1].color.a, 0.25f, 1e-5f);

    // The inner group now cuts off the outer one, which leaves 0.8 * 0.5 = 0.4.
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(CanvasCommands()[0].color.a, 0.8f * 0.5f, 1e-5f);

    // Fades go through Colorable: a group faded to nothing draws nothing.
    static_cast<Colorable*>(outer)->SetColor(Color(1, 1, 1, 0));
    // The inner group has to listen to its parent again, or the body would still be drawn at 0.4.
    inner->ignoreParentGroups = false;
    EXPECT_TRUE(CanvasCommands().empty());
    EXPECT_FALSE(image->IsDrawn());
}

TEST_F(UiWidgets, ImagesAndTextsDescribeThemselvesInCanvasSpace) {
    auto* bar = Panel("timeBar", canvas->rectTransform(), {960, 100}, {1000, 50});
    auto* image = bar->GetComponent<Image>();
    image->cornerRadius = 0;
    image->fillAmount = 0.3f;
    auto* icon = Panel("coinIcon", canvas->rectTransform(), {100, 1000}, {80, 60});
    icon->GetComponent<Image>()->sprite = "coin";
    auto* label = RectTransform::Create("coinText", canvas->rectTransform());
    label->SetAnchors({0, 0}).SetAnchoredPosition({400, 1000}).SetSizeDelta({300, 100});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Coins <color=yellow>1,250</color>";
    text->alignment = TextAnchor::UpperLeft;
    text->fontSize = 40;

    auto cmds = CanvasCommands();
    // The bar, the icon and two runs of text: the colour tag splits the label into separate
    // commands.
    ASSERT_EQ(cmds.size(), 4u);
    // The bar: its left 30 %.
    float minX = 1e9f, maxX = -1e9f;
    for (Vector2 p : cmds[0].points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, 460, 0.01f);
    EXPECT_NEAR(maxX, 460 + 300, 0.01f);
    // The icon: the named drawing stretched over its rectangle.
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(cmds[1].text, "coin");
    // The sprite's transform maps a unit square centred on the origin, so {0.5, 0.5} is the upper
    // right corner: 100 + 40 and 1000 + 30.
    Vector2 corner = cmds[1].xf().Apply({0.5f, 0.5f});
    EXPECT_NEAR(corner.x, 140, 0.01f);
    EXPECT_NEAR(corner.y, 1030, 0.01f);
    // The label: first line's middle half a line below the top, left aligned, the tagged number in
    // its own colour right after the words before it.
    EXPECT_EQ(cmds[2].text, "Coins ");
    EXPECT_EQ(cmds[2].align, -1);
    EXPECT_NEAR(cmds[2].points[0].x, 250, 0.01f);
    EXPECT_NEAR(cmds[2].points[0].y, 1050 - 20, 0.01f);
    EXPECT_EQ(cmds[2].color.b, 1);
    EXPECT_EQ(cmds[3].text, "1,250");
    EXPECT_NEAR(cmds[3].points[0].x, 250 + TextMetrics::LineWidth("Coins ", 40), 0.01f);
    EXPECT_NEAR(cmds[3].points[0].y, 1050 - 20, 0.01f);
    EXPECT_GT(cmds[3].color.r, 0.9f);
    EXPECT_GT(cmds[3].color.g, 0.85f);
    EXPECT_LT(cmds[3].color.b, 0.1f);

    image->fillOrigin = Image::FillOrigin::End;
    // The old minimum of 460 would otherwise win over the new left edge. The earlier commands also
    // point into the list that the next call refills, so `cmds` is replaced as well.
    minX = 1e9f;
    cmds = CanvasCommands();
    for (Vector2 p : cmds[0].points) minX = std::min(minX, p.x);
    EXPECT_NEAR(minX, 1460 - 300, 0.01f);
    // An empty bar gives no command at all, leaving the icon and the two text runs.
    image->fillAmount = 0;
    EXPECT_EQ(CanvasCommands().size(), 3u);
}

TEST_F(UiWidgets, CanvasesStackBySortingOrderThenCreation) {
    // Each panel has its own colour, because the test recognises the commands by colour. The
    // panels are created out of drawing order on purpose: a, b, c, d must come out as a, d, c, b.
    Panel("a", canvas->rectTransform(), {960, 540}, {100, 100})->GetComponent<Image>()->color = Color::red();
    Canvas* top = Canvas::Create("Top", 3);
    Panel("b", top->rectTransform(), {960, 540}, {100, 100})->GetComponent<Image>()->color = Color::black();
    Canvas* same = Canvas::Create("Same", 0);
    Panel("c", same->rectTransform(), {960, 540}, {100, 100})->GetComponent<Image>()->color = Color::white();
    Panel("d", canvas->rectTransform(), {960, 540}, {100, 100})->GetComponent<Image>()->color = Color(0, 1, 0, 1);

    auto cmds = CanvasCommands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].color, Color::red());
    EXPECT_EQ(cmds[1].color, Color(0, 1, 0, 1));  // same canvas as a, later sibling
    EXPECT_EQ(cmds[2].color, Color::white());     // a later canvas of the same order
    EXPECT_EQ(cmds[3].color, Color::black());     // the higher canvas
    auto order = UiSystem::DrawOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back()->name(), "b");
}

TEST_F(UiWidgets, LayoutGroupsPlaceActiveChildrenInOrder) {
    auto* grid = RectTransform::Create("levelGrid", canvas->rectTransform());
    grid->SetAnchors({0, 0}).SetPivot({0, 0}).SetSizeDelta({1000, 800});
    auto* layout = grid->gameObject()->AddComponent<LayoutGroup>();
    layout->kind = LayoutGroup::Kind::Grid;
    layout->cellSize = {200, 100};
    layout->columns = 3;
    layout->spacing = 10;
    layout->paddingLeft = 20;
    layout->paddingTop = 30;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(RectTransform::Create("item" + std::to_string(i), grid));
    items[1]->gameObject()->SetActive(false);
    Frame();
    // Active items 0, 2, 3, 4 fill cells 0..3: three in the first row, one in the second.
    ExpectNear(items[0]->canvasRect(), {20, 800 - 30 - 100, 200, 100});
    ExpectNear(items[2]->canvasRect(), {20 + 210, 800 - 30 - 100, 200, 100});
    ExpectNear(items[4]->canvasRect(), {20, 800 - 30 - 210, 200, 100});

    layout->kind = LayoutGroup::Kind::Vertical;
    items[3]->SetSizeDelta({300, 50});
    // Called directly, so no frame is needed. Items 0 and 2 stand above item 3 with 100 units
    // each, and item 3 keeps its own height of 50, which puts its lower edge at 500.
    layout->Layout();
    EXPECT_NEAR(items[3]->canvasRect().y, 800 - 30 - 100 - 10 - 100 - 10 - 50, 0.01f);
}
