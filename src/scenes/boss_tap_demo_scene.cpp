// The falling tap elements on their own: groups of elements drop down two lanes as the authored
// "Boss/TapDemo" groups say; a tap on a screen half (or an arrow key) strikes the lowest element
// from that side, and the bottom of the field reports the ones that get through. No menu leads
// here; `--scene BossTapDemo` opens it.
#include <string>
#include <vector>

#include "boss/boss_tap_element.h"
#include "boss/boss_wave.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/base/random.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_metrics.h"

namespace {
constexpr float TopY = 10;     // world y where elements enter
// Also the lowest height at which an element can still be struck, and the base for the height at
// which it is removed.
constexpr float BottomY = -8;  // world y of the bottom trigger
constexpr float LaneX = 3;     // world x of each side's lane
constexpr float ElementSize = 1.6f;

GameObject* BuildElement(Transform* parent) {
    GameObject* go = GameObject::Create("BossTapElement", parent);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "arrow_left";  // flipped for the right side
    sprite->size = {ElementSize, ElementSize};
    sprite->sortingOrder = 2;
    auto* collider = go->AddComponent<Collider2D>();
    // Smaller than the picture: 1.6 * 0.8 = 1.28 units a side, so the arrow's edge passes the
    // trigger a little before contact is made.
    collider->Size = {ElementSize * 0.8f, ElementSize * 0.8f};
    go->AddComponent<BossTapElement>();
    return go;
}

// Lets the groups go, strikes the lowest element on every tap and keeps the score.
class TapDemoRunner : public Renderer {
public:
    // Not owned. While it is null, Spawn does nothing and the field stays empty.
    const Template* elementTemplate = nullptr;
    BossLevel level;
    // Strike raises the first two, the bottom trigger's event the third.
    int struck = 0, wrong = 0, reached = 0;

    // Draws the field's lines in world units and the texts on the canvas. Text positions are
    // fractions of the canvas size, so they hold their place on other screen shapes.
    void Draw(DrawList& list) override {
        const Vector2 c = CanvasMetrics::Size();
        list.Begin(DrawSpace::World, -5, 0);
        list.Sprite("rounded", Affine2::TRS({0, BottomY}, 0, {12, 0.3f}), Color::Hex(0xE63946));
        // The line between the lanes: 19 tall around y = 1, it runs from -8.5 to 10.5 and so spans
        // the whole fall from TopY to BottomY.
        list.Sprite("rounded", Affine2::TRS({0, 1}, 0, {0.12f, 19}), Color(1, 1, 1, 0.15f));
        list.Begin(DrawSpace::Canvas, 10, 0);
        list.Sprite("panel_dark", Affine2::TRS({c.x * 0.5f, c.y * 0.9f}, 0, {c.x * 0.5f, c.y * 0.15f}), Color::white());
        list.Text("FALLING TAPS", {c.x * 0.5f, c.y * 0.93f}, 60, Color::white());
        list.Text("strike each one from its side before it lands", {c.x * 0.5f, c.y * 0.865f}, 32,
                  Color::Hex(0xD8DEE9));
        list.Text("struck " + std::to_string(struck) + "   wrong side " + std::to_string(wrong) + "   landed " +
                      std::to_string(reached),
                  {c.x * 0.5f, c.y * 0.06f}, 40, Color::Hex(0xF2C14E));
    }

protected:
    // Subscribes before the first group is started, so no landing can go uncounted.
    void Start() override {
        BossTapElement::OnCollisionBottom.Subscribe(this, &TapDemoRunner::Element_OnCollisionBottom);
        StartRoutine(Groups());
    }
    // The event is static and outlives this object; a subscription left behind would call into a
    // destroyed runner.
    void OnDestroy() override {
        BossTapElement::OnCollisionBottom.Unsubscribe(this, &TapDemoRunner::Element_OnCollisionBottom);
    }
    // Takes at most one strike a frame. Later checks overwrite earlier ones: the right arrow beats
    // the left, and a tap beats both.
    void Update() override {
        int side = 0;
        if (Input::GetKeyDown(KeyCode::LeftArrow)) side = -1;
        if (Input::GetKeyDown(KeyCode::RightArrow)) side = 1;
        if (Input::GetMouseButtonDown(0)) side = Input::SideOf(Input::mousePosition().x);
        if (side != 0) Strike(side);
        // Those that got through fall out of sight and are let go.
        for (size_t i = 0; i < falling_.size();) {
            BossTapElement* e = falling_[i].get();
            // The limit is -8 - 4 = -12. An element that was destroyed elsewhere shows up as a
            // null Ref and is dropped by the test below.
            if (e && e->transform().position().y < BottomY - 4) Destroy(e->gameObject());
            if (!e || e->transform().position().y < BottomY - 4) {
                falling_.erase(falling_.begin() + static_cast<long>(i));
                continue;
            }
            ++i;
        }
    }

private:
    // Plays the groups in order and starts over after the last one. A level without groups ends
    // the routine at once, which also keeps the outer loop from spinning without a wait.
    Routine Groups() {
        while (!level.waves.empty()) {
            for (const BossWave& wave : level.waves) {
                co_await Seconds(wave.TimeIn);
                for (int i = 0; i < wave.Number; ++i) {
                    Spawn(static_cast<float>(wave.Speed));
                    // Spreads the group over its Duration: 4 elements in 3 s come 0.75 s apart.
                    // The wait follows the last one as well, so the next group's TimeIn counts
                    // from the end of the full Duration.
                    co_await Seconds(wave.Number > 0 ? wave.Duration / static_cast<float>(wave.Number) : 0.f);
                }
            }
        }
    }

    void Spawn(float speed) {
        if (!elementTemplate) return;
        // Draws the lane: 0 becomes -1, the left lane at x = -3, and otherwise the element enters
        // at x = 3.
        const int side = Random::Range(0, 2) == 0 ? -1 : 1;
        GameObject* go = Instantiate(*elementTemplate, Vector3{LaneX * static_cast<float>(side), TopY, 0});
        auto* element = go->GetComponent<BossTapElement>();
        element->SetSide(side);
        element->SetSpeed(speed);
        falling_.push_back(element);
    }

    // Judges the lowest falling element of both lanes, not the lowest on the tapped side. With one
    // at y = 2 on the left and one at y = 5 on the right, a right tap goes to the left one and
    // counts as wrong.
    void Strike(int side) {
        BossTapElement* lowest = nullptr;
        for (const Ref<BossTapElement>& r : falling_) {
            BossTapElement* e = r.get();
            // Skips elements that are gone, no longer moving down, or already below the bottom
            // line.
            if (!e || e->direction.y >= 0 || e->transform().position().y < BottomY) continue;
            if (!lowest || e->transform().position().y < lowest->transform().position().y) lowest = e;
        }
        // A tap with nothing to strike costs nothing and is not logged.
        if (!lowest) return;
        // Settled before TakeDamge, so the score does not depend on what that call does to the
        // element.
        const bool right = lowest->Side() == side;
        lowest->TakeDamge(side);
        right ? ++struck : ++wrong;
        EventLog::Emit("tap_element", Json{{"result", right ? "struck" : "wrong"}, {"side", side}});
    }

    // The event does not say which element landed, so this just counts; the element stays in the
    // list until Update removes it.
    void Element_OnCollisionBottom() {
        ++reached;
        EventLog::Emit("tap_element", Json{{"result", "landed"}});
    }

    // In order of spawning. Refs are used because an element can be destroyed while it is still
    // listed.
    std::vector<Ref<BossTapElement>> falling_;
};

void BuildBossTapDemo() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 11;
    camera->backgroundColor = Color::Hex(0x1B2233);

    GameObject* bottom = GameObject::Create("bottom");
    bottom->transform().SetPosition({0, BottomY, 0});
    // At 40 wide it reaches far beyond both lanes at x = -3 and 3, so an element cannot slip past
    // its side.
    bottom->AddComponent<Collider2D>()->Size = {40, 0.4f};

    auto* runner = GameObject::Create("TapDemoRunner")->AddComponent<TapDemoRunner>();
    runner->elementTemplate = Resources::LoadTemplate("Boss/TapElement");
    // If the groups do not load, the runner keeps its default level and the scene still opens.
    if (auto loaded = Resources::Load<BossLevel>("Boss/TapDemo")) runner->level = *loaded;
}

const TemplateRegistrar element("Boss/TapElement", &BuildElement);
const SceneRegistrar registrar("BossTapDemo", &BuildBossTapDemo);
}  // namespace
