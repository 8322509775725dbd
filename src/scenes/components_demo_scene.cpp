// "ComponentsDemo": one screen that puts every ready-made component to work, so the front end and
// its engineers can see them together (`sidestrike --scene ComponentsDemo`). The fighter idles on a
// skeleton; "strikeButton" plays a strike with its sound, a spark burst, a camera shake and a coin
// from the pool that floats up and fades; "zoomButton" zooms the camera rig in and back out;
// "bannerButton" fires the banner animator's trigger; the slider sets the skeleton's speed and the
// toggle starts or stops the snow.
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/event_log.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_shake.h"
#include "platform/object/game_object.h"
#include "platform/object/object_pool.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/ui_kit/image_def.h"

namespace {
// One constant for both registering and looking up the coin, so the two names cannot drift apart.
constexpr const char* CoinTemplate = "Demo/Coin";

GameObject* BuildCoin(Transform* parent) {
    GameObject* g = GameObject::Create("Coin", parent);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = "coin";
    s->size = {0.8f, 0.8f};
    // In front of the fighter on layer 3 and the sparks on layer 4, but behind the snow on layer
    // 6.
    s->sortingLayer = 5;
    return g;
}
static const TemplateRegistrar coinTemplate(CoinTemplate, &BuildCoin);

// The demo's wiring: reacts to the buttons and counts what happened on the status line.
class ComponentsDemo : public Behaviour {
public:
    // These links are filled in at the end of BuildComponentsDemo. The methods test them before
    // use, so a missing part drops its own effect and leaves the others working.
    Ref<SkeletonAnimation> fighter;
    Ref<CameraRig> rig;
    Ref<CameraShake> shake;
    Ref<ParticleSystem> sparks;
    Ref<ParticleSystem> snow;
    Ref<AudioSource> speaker;
    Ref<Animator> banner;
    Ref<Text> status;
    Ref<Text> title;

    // Starts all the strike's effects together. They do not wait for one another, so a repeated
    // press starts a new set while earlier coins are still rising.
    void Strike() {
        if (fighter && fighter->state()) {
            fighter->state()->SetAnimation(0, "0/attack_1", false);
            // Queued behind the strike on the same track, so the fighter goes back to looping its
            // idle instead of stopping on the strike's last pose.
            fighter->state()->AddAnimation(0, "0/idle", true, 0);
        }
        if (speaker) speaker->PlayOneShot(AudioClip::Load("Sounds/attackBat1"));
        if (sparks) sparks->Emit(24);
        if (shake) shake->Shake(ShakePreset{"strike", {0.4f, 0.4f}, 0.25f, 8, 0.2f, -1, {}, 0.05f, false});
        if (GameObject* coin = ObjectPool::Spawn(Resources::LoadTemplate(CoinTemplate), {1.5f, 1, 0})) {
            auto* sprite = coin->GetComponent<SpriteRenderer>();
            // A coin from the pool may be one that has already faded to 0; without this reset it
            // would come back invisible.
            sprite->color.a = 1;
            // The fade ends 0.8 s later, when the coin may be gone, so the callback holds a Ref
            // and tests it instead of keeping a bare pointer.
            Ref<GameObject> ref = coin;
            // Rises from y = 1 to 4 in the same 0.8 s as the fade, so the coin reaches the top
            // just as it vanishes and goes back to the pool.
            DOMoveY(coin->transform(), 4, 0.8f).SetEase(Ease::OutQuad);
            DOFade(*sprite, 0, 0.8f).OnComplete([ref] {
                if (ref) ObjectPool::Recycle(ref.get());
            });
        }
        if (title) DOPunchScale(title->transform(), {0.2f, 0.2f, 0}, 0.3f);
        Count("strike");
    }
    // Zooms by -2 and later by +2, so the two steps cancel out. The first takes 0.4 s and the
    // second starts at 0.8 s, which holds the close view for 0.4 s and ends the move at 1.2 s.
    // Change one amount and the other must follow, or each press would leave the camera a little
    // further off.
    void ZoomCamera() {
        if (!rig) return;
        rig->Zoom(-2, 0.4f, Ease::OutQuad);
        Tweens::DelayedCall(0.8f, [r = rig] {
            if (r) r.get()->Zoom(2, 0.4f, Ease::InOutQuad);
        }).SetLink(this);
        Count("zoom");
    }
    void ShowBanner() {
        if (banner) banner->SetTrigger("On");
        // Counted even without a banner, unlike ZoomCamera, which returns before counting when
        // there is no rig.
        Count("banner");
    }
    // Called by the slider with its new value. It does not go through Count, so dragging leaves
    // the status line and the action total alone.
    void SetSpeed(float speed) {
        if (fighter && fighter->state()) fighter->state()->TimeScale = speed;
    }
    // The toggle's handler; like SetSpeed it is not counted as an action.
    void SetSnow(bool on) {
        if (!snow) return;
        if (on)
            snow->Play();
        else
            snow->Stop();
    }

private:
    // Common tail of the three button handlers. The total is raised before the text is made, so
    // the first press reads "actions: 1"; the log entry is written even if there is no status
    // text.
    void Count(const char* what) {
        ++actions;
        EventLog::Emit("demo", {{"action", what}});
        if (status) status->text = std::string("last: ") + what + "   actions: " + std::to_string(actions);
    }
    int actions = 0;
};

// A flat coloured panel of the demo, placed from one anchor point.
RectTransform* Panel(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 at, Vector2 size,
                     Color color) {
    RectTransform* rt = UiKit::CreateImage(parent, {.name = name, .color = color});
    // Both anchors are the same point, so the size is absolute and does not follow the parent's.
    rt->SetAnchors(anchor, anchor).SetAnchoredPosition(at).SetSizeDelta(size);
    return rt;
}

// A white caption filling its parent.
Text* Label(const std::string& name, RectTransform* parent, const std::string& text, float size) {
    auto* rt = RectTransform::Create(name, parent);
    // Anchored to the parent's corners with no extra size, so the caption follows the panel if
    // that is resized.
    rt->SetAnchors({0, 0}, {1, 1}).SetSizeDelta({0, 0});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// Places a button along the bottom edge, with x measured from the centre. The buttons are 320 wide
// and the callers space them 350 apart (-520, -170, 180), which leaves gaps of 30.
Button* DemoButton(const std::string& name, RectTransform* parent, float x, const std::string& caption) {
    auto* rt = Panel(name, parent, {0.5f, 0}, {x, 90}, {320, 100}, Color::Hex(0x3A86FF));
    Label("Caption", rt, caption, 40);
    return rt->gameObject()->AddComponent<Button>();
}

// What the demo's buttons drive in the world: the camera, the fighter and two particle systems.
struct DemoWorld {
    // Plain pointers, used just to carry the parts from BuildWorld to the builder, which stores
    // them in the component's Refs.
    CameraRig* rig;
    CameraShake* shake;
    SkeletonAnimation* fighter;
    ParticleSystem* sparks;
    ParticleSystem* snow;
};

// Builds the part of the demo that lives in the world, without any links to the buttons;
// BuildComponentsDemo connects the two.
DemoWorld BuildWorld() {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 6;
    cam->backgroundColor = Color::Hex(0x22303C);
    auto* rig = camObject->AddComponent<CameraRig>();
    auto* shake = camObject->AddComponent<CameraShake>();

    GameObject* street = GameObject::Create("Street");
    auto* ground = street->AddComponent<SpriteRenderer>();
    ground->sprite = "street_night";
    ground->size = {24, 13.5f};
    // Centred at 1.2 and 13.5 tall, the picture covers y from -5.55 to 7.95, which includes the
    // fighter's place at -3 and the snow's source at 7.
    street->transform().SetPosition({0, 1.2f, 0});

    GameObject* fighterObject = GameObject::Create("Fighter");
    fighterObject->transform().SetPosition({0, -3, 0});
    auto* fighter = fighterObject->AddComponent<SkeletonAnimation>();
    fighter->skeletonDataName = "Fighter";
    fighter->startingAnimation = "0/idle";
    fighter->startingLoop = true;
    fighter->sortingLayer = 3;

    GameObject* sparkObject = GameObject::Create("Sparks");
    sparkObject->transform().SetPosition({1.4f, -1, 0});
    auto* sparks = sparkObject->AddComponent<ParticleSystem>();
    // Nothing plays by itself here; the sparks come from the Emit call in Strike.
    sparks->playOnAwake = false;
    sparks->startColor = Color::Hex(0xFFD166);
    sparks->sortingLayer = 4;

    GameObject* snowObject = GameObject::Create("Snow");
    snowObject->transform().SetPosition({0, 7, 0});
    auto* snow = snowObject->AddComponent<ParticleSystem>();
    snow->loop = true;
    // Must agree with the toggle, which starts switched off.
    snow->playOnAwake = false;
    // At 40 flakes a second, living 6 s each, about 240 are in the air once the snow has settled
    // into its rhythm. Raising either number raises that load in proportion.
    snow->rateOverTime = 40;
    snow->direction = -90;
    snow->spread = 20;
    snow->emitRadius = 11;
    snow->gravity = 0.5f;
    snow->startSpeed = 1.5f;
    snow->startLifetime = 6;
    snow->startSize = 0.15f;
    // The same as the start size, so flakes do not change size on the way down.
    snow->endSize = 0.15f;
    snow->sortingLayer = 6;
    return {rig, shake, fighter, sparks, snow};
}

// Speed slider and snow toggle on the right.
void SpeedAndSnow(ComponentsDemo* demo, RectTransform* root) {
    auto* sliderRt = Panel("speedSlider", root, {1, 0.5f}, {-220, 60}, {320, 24}, Color::Hex(0x415A77));
    auto* fill = Panel("Fill", sliderRt, {0, 0.5f}, {0, 0}, {0, 24}, Color::Hex(0x06D6A0));
    // Replaces the single-point anchor that Panel has just set, so the fill stretches over the
    // slider's whole area.
    fill->SetAnchors({0, 0}, {1, 1}).SetSizeDelta({0, 0});
    auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // Matches the skeleton's normal speed. It is set before subscribing and without a
    // notification, so building the scene does not call SetSpeed.
    slider->SetValueWithoutNotify(1);
    slider->onValueChanged.Subscribe(demo, &ComponentsDemo::SetSpeed);
    auto* speedLabel = RectTransform::Create("speedLabel", root);
    speedLabel->SetAnchors({1, 0.5f}, {1, 0.5f}).SetAnchoredPosition({-220, 110}).SetSizeDelta({320, 40});
    auto* speedText = speedLabel->gameObject()->AddComponent<Text>();
    speedText->text = "animation speed";
    speedText->fontSize = 30;

    auto* toggleRt = Panel("snowToggle", root, {1, 0.5f}, {-220, -60}, {320, 80}, Color::Hex(0x415A77));
    Label("Caption", toggleRt, "snow", 36);
    auto* toggle = toggleRt->gameObject()->AddComponent<Toggle>();
    // Set before subscribing, so SetSnow is not called while the demo's links are still empty.
    toggle->SetIsOn(false);
    toggle->onValueChanged.Subscribe(demo, &ComponentsDemo::SetSnow);
}

// The banner: an animator fades it in on "On" and out again by itself.
Animator* Banner(RectTransform* root) {
    auto* bannerRt = Panel("banner", root, {0.5f, 0.5f}, {0, 120}, {800, 140}, Color::Hex(0xEF476F));
    auto* bannerImage = bannerRt->gameObject()->GetComponent<Image>();
    // Picture and caption both start transparent, so the banner cannot flash up before the
    // animator first writes to them.
    bannerImage->color.a = 0;
    Text* bannerText = Label("Caption", bannerRt, "FIGHT!", 80);
    bannerText->color.a = 0;
    auto* animator = bannerRt->gameObject()->AddComponent<Animator>();
    animator->AddState("Hidden")
        .AddChannel("alpha", Channels::Alpha(bannerImage), {{0, 0}})
        .AddChannel("text", Channels::Alpha(bannerText), {{0, 0}});
    // Keys are pairs of time and alpha: in by 0.3 s, held until 1.2 s, gone at 1.5 s. Both
    // channels use the same keys so that the caption never shows without its panel.
    animator->AddState("Shown")
        .AddChannel("alpha", Channels::Alpha(bannerImage), {{0, 0}, {0.3f, 1}, {1.2f, 1}, {1.5f, 0}})
        .AddChannel("text", Channels::Alpha(bannerText), {{0, 0}, {0.3f, 1}, {1.2f, 1}, {1.5f, 0}});
    animator->AddTransition("Hidden", "Shown").WhenTrigger("On");
    // Leaves when the state has played to its end, where alpha is already 0, so the change to
    // Hidden cannot be seen.
    animator->AddTransition("Shown", "Hidden").ExitTime(1);
    return animator;
}

// Builds the world, then the canvas, and links them last. Handlers are subscribed before the links
// are set, which works because the whole build runs in one go, before a click can arrive.
void BuildComponentsDemo() {
    const DemoWorld world = BuildWorld();
    GameObject* demoObject = GameObject::Create("ComponentsDemo");
    auto* demo = demoObject->AddComponent<ComponentsDemo>();
    demo->speaker = demoObject->AddComponent<AudioSource>();

    Canvas* canvas = Canvas::Create("DemoCanvas", 10);
    RectTransform* root = canvas->rectTransform();
    auto* titlePanel = Panel("titlePanel", root, {0.5f, 1}, {0, -80}, {900, 110}, Color::Hex(0x1B263B, 0.85f));
    Text* title = Label("title", titlePanel, "Components demo", 56);
    auto* statusPanel = Panel("statusPanel", root, {0.5f, 1}, {0, -190}, {700, 70}, Color::Hex(0x1B263B, 0.6f));
    Text* status = Label("status", statusPanel, "tap a button", 32);

    DemoButton("strikeButton", root, -520, "Strike")->onClick.Subscribe(demo, &ComponentsDemo::Strike);
    DemoButton("zoomButton", root, -170, "Zoom")->onClick.Subscribe(demo, &ComponentsDemo::ZoomCamera);
    DemoButton("bannerButton", root, 180, "Banner")->onClick.Subscribe(demo, &ComponentsDemo::ShowBanner);
    SpeedAndSnow(demo, root);
    Animator* banner = Banner(root);

    demo->fighter = world.fighter;
    demo->rig = world.rig;
    demo->shake = world.shake;
    demo->sparks = world.sparks;
    demo->snow = world.snow;
    demo->banner = banner;
    demo->status = status;
    demo->title = title;
}

static const SceneRegistrar registrar("ComponentsDemo", &BuildComponentsDemo);
}  // namespace
