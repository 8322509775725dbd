// What sits in front of what in the battle: the street (with its moon or sun) and the weather stay
// behind the HUD, the moon and the sun hang clear of the top bar's panels at every screen shape, the
// lamp posts stand on the pavement and away from the fighter, and no spark, dust, blood or shower
// ever covers the letters of a label drawn over the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/street_layout.h"
#include "battle/fx/impact_fx.h"
#include "battle/player.h"
#include "battle/scenery/street_lamps.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/world.h"
#include "platform/render/art/art_library.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/battle_fixture.h"
#include "support/game_fixture.h"
#include "ui/hud/bonus_cash.h"

namespace {
struct ScreenShape {
    int w, h;
};
class StreetAndHud : public GameFixture, public ::testing::WithParamInterface<ScreenShape> {};

// The street drawing under the camera (the backdrop of the hour; its tiles repeat it sideways).
SpriteRenderer* StreetUnderCamera() {
    const float cx = Camera::main()->transform().position().x;
    SpriteRenderer* best = nullptr;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
        if (s->sprite.rfind("street_", 0) == 0 && s->sprite.find("lamp") == std::string::npos &&
            (!best || std::fabs(s->transform().position().x - cx) < std::fabs(best->transform().position().x - cx)))
            best = s;
    return best;
}

// A point of the street drawing's box (-0.5..0.5) in world units.
Vector2 StreetPoint(const SpriteRenderer& street, Vector2 box) {
    const Vector3 c = street.transform().position();
    return {c.x + box.x * street.size.x, c.y + box.y * street.size.y};
}

// World to screen pixels, origin bottom left like the canvas.
Vector2 ToScreen(Vector2 world) {
    const Camera& cam = *Camera::main();
    const Vector3 c = cam.transform().position();
    const float h = cam.orthographicSize, w = h * cam.aspect();
    return {(world.x - c.x) / w * Screen::width() * 0.5f + Screen::width() * 0.5f,
            (world.y - c.y) / h * Screen::height() * 0.5f + Screen::height() * 0.5f};
}

Rect ScreenRectOf(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go) return {};
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->canvasRect();
    const Vector2 lo = CanvasMetrics::ToScreen(r.min()), hi = CanvasMetrics::ToScreen({r.x + r.width, r.y + r.height});
    return Rect::MinMax(lo, hi);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

TEST_P(StreetAndHud, TheMoonAndTheSunHangClearOfEveryTopBarPanel) {
    Screen::SetSize(GetParam().w, GetParam().h);
    SceneManager::LoadScene("GamePlay");
    TickFrames(3);
    SpriteRenderer* street = StreetUnderCamera();
    ASSERT_NE(street, nullptr);
    struct Body {
        const char* name;
        Vector2 at;
        float radius;  // of the box height, glow included
    };
    for (const Body& b : {Body{"moon", StreetLayout::Moon, StreetLayout::MoonRadius * 1.7f},
                          Body{"sun", StreetLayout::Sun, StreetLayout::SunRadius * 1.5f}}) {
        SCOPED_TRACE(b.name);
        const float r = b.radius * street->size.y;  // drawn round at 16:9, so the same across
        const Vector2 lo = ToScreen(StreetPoint(*street, b.at) - Vector2{r, r});
        const Vector2 hi = ToScreen(StreetPoint(*street, b.at) + Vector2{r, r});
        const Rect disc = Rect::MinMax(lo, hi);
        EXPECT_GT(disc.x, 0);  // in sight at every shape
        EXPECT_LT(disc.x + disc.width, static_cast<float>(Screen::width()));
        for (const char* panel : {"backButton", "StageNumber", "SoulCounter", "progressBar", "Icon", "coinsTab",
                                  "pauseButton", "SettingPanel"}) {
            const Rect p = ScreenRectOf(panel);
            if (p.width <= 0) continue;
            EXPECT_FALSE(Overlaps(disc, p)) << panel;
        }
    }
}

TEST_P(StreetAndHud, TheStreetAndTheWeatherAreDrawnBehindEveryHudPanel) {
    Screen::SetSize(GetParam().w, GetParam().h);
    SceneManager::LoadScene("GamePlay");
    // Every shower on at once, whatever the day drew.
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>(true))
        if (ps->gameObject()->transform().parent() &&
            ps->gameObject()->transform().parent()->gameObject()->name() == "weather")
            ps->gameObject()->SetActive(true);
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>(true))
        if (s->sprite == "weather_fog") s->gameObject()->SetActive(true);
    TickFrames(30);
    DrawList frame;
    Renderer::CollectFrame(frame);
    const auto& cmds = frame.commands();
    size_t lastBehind = 0, firstPanel = cmds.size();
    bool sawStreet = false, sawWeather = false;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawCommand& c = cmds[i];
        const bool street = c.kind == DrawCommand::Kind::Sprite && c.text.rfind("street_", 0) == 0;
        const bool weather = c.space == DrawSpace::World && (c.text == "weather_fog" || c.layer == 5);
        if (street || weather) lastBehind = i;
        sawStreet |= street, sawWeather |= weather;
        if (c.space == DrawSpace::Canvas && c.kind == DrawCommand::Kind::Sprite && c.text == "panel_dark")
            firstPanel = std::min(firstPanel, i);
    }
    ASSERT_TRUE(sawStreet && sawWeather);
    ASSERT_LT(firstPanel, cmds.size());
    EXPECT_LT(lastBehind, firstPanel);
}

namespace {
// The posts of a drawing: upright shapes more than ten times taller than wide, inside the box (min,
// max in the unit box).
std::vector<std::pair<Vector2, Vector2>> Posts(const ArtDrawing& d) {
    std::vector<std::pair<Vector2, Vector2>> out;
    for (const ArtShape& s : d.shapes) {
        Vector2 lo{1, 1}, hi{-1, -1};
        for (Vector2 p : s.points)
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        const bool cut = lo.x < -0.499f || hi.x > 0.499f;  // a building cut by the box's edge
        if (!cut && (hi.x - lo.x) * 10 < hi.y - lo.y && hi.y - lo.y > 0.2f) out.push_back({lo, hi});
    }
    return out;
}

// The fighter's drawn extent along x.
std::pair<float, float> FighterSpan() {
    DrawList list;
    Player::Instance->skeAni->Draw(list);
    float lo = 1e9f, hi = -1e9f;
    for (const DrawCommand& c : list.commands())
        for (Vector2 p : c.points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    return {lo, hi};
}
}  // namespace

TEST_P(StreetAndHud, LampPostsStandOnThePavementAndNoneIsSeenBehindTheFighterWhereverItStands) {
    Screen::SetSize(GetParam().w, GetParam().h);
    SceneManager::LoadScene("GamePlay");
    TickFrames(3);
    ASSERT_TRUE(Player::Instance && Player::Instance->skeAni);
    auto* row = FindObjectOfType<StreetLamps>();
    ASSERT_TRUE(row && row->lamps.size() >= 3);
    // The battle's street drawings leave the lamps out; the lamps are drawn one by one.
    for (const char* name : {"street_day_bare", "street_night_bare"})
        EXPECT_TRUE(Posts(*ArtLibrary::Find(name)).empty());
    const float foot = Player::Instance->transform().position().y;  // the pavement's back edge

    // Table: where the fighter stands, relative to a post (on it, just either side, under the arm).
    const float post = row->FirstX + row->Spacing;
    for (float at : {-12.0f, -4.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.5f, 4.0f, 6.0f, 12.0f}) {
        SCOPED_TRACE(at);
        Player::Instance->transform().SetPosition({post + at, foot, 0});
        TickFrames(1);
        auto [flo, fhi] = FighterSpan();
        int seen = 0;
        for (const Ref<SpriteRenderer>& lamp : row->lamps) {
            const ArtDrawing* d = ArtLibrary::Find(lamp->sprite);
            ASSERT_NE(d, nullptr);
            const auto posts = Posts(*d);
            ASSERT_EQ(posts.size(), 1u);
            const Vector3 c = lamp->transform().position();
            const float x0 = c.x + posts[0].first.x * lamp->size.x, x1 = c.x + posts[0].second.x * lamp->size.x;
            EXPECT_NEAR(c.y + posts[0].first.y * lamp->size.y, foot, 1e-3f);  // on the pavement, not through it
            if (lamp->color.a <= 0) continue;
            ++seen;
            // The whole iron: the post and the arm reaching out to its bulb.
            const float ironHi = (x0 + x1) * 0.5f + row->SpanRight;
            EXPECT_TRUE(ironHi < flo || x0 > fhi)
                << "a lamp at " << x0 << " shows behind the fighter " << flo << ".." << fhi;
        }
        EXPECT_GE(seen, 1);  // the street still has its lamps
    }
}

TEST_P(StreetAndHud, TheComboLabelStaysWholeInSightAndShadowedUntilItLandsUnderTheCoinTab) {
    Screen::SetSize(GetParam().w, GetParam().h);
    PrefStore::SetString("IsNew", "{\"value\":false}");  // straight into the fight, as a replay is
    PrefStore::SetString("TutorialMode", "123");
    SceneManager::LoadScene("GamePlay");
    TickFrames(240);  // the intro is over and the coin tab has dropped into place
    auto* bonus = FindObjectOfType<BonusCash>();
    ASSERT_TRUE(bonus && bonus->bonusCash2xText);
    Text& label = *bonus->bonusCash2xText;
    bonus->ComboEnemyKilled = "12";
    bonus->isCombo2xGiven = 2;
    bonus->ShouldVisible();
    const Vector2 canvas = CanvasMetrics::Size();
    for (int frame = 0; frame <= 60; frame += 5) {  // the flight: one second
        SCOPED_TRACE(frame);
        EXPECT_EQ(label.color.a, 1);
        EXPECT_GT(label.shadowColor.a, 0.5f);
        const Rect r = label.rectTransform()->canvasRect();
        EXPECT_GE(r.x, -1);
        EXPECT_GE(r.y, -1);
        EXPECT_LE(r.x + r.width, canvas.x + 1);
        EXPECT_LE(r.y + r.height, canvas.y + 1);
        TickFrames(5);
    }
    // Landed: just under the coin tab and beside its middle, so the total it pays into is not
    // covered while the label shrinks away.
    const Rect tab = GameObject::Find("HudCanvas/coinsTab")->GetComponent<RectTransform>()->canvasRect();
    const Rect ink = label.layout().Ink();
    const Vector3 lo = label.transform().TransformPoint({ink.x, ink.y, 0});
    const Vector3 hi = label.transform().TransformPoint({ink.x + ink.width, ink.y + ink.height, 0});
    EXPECT_LT(hi.y, tab.y);
    EXPECT_GT(hi.y, tab.y - 80);
    EXPECT_LT(std::fabs((lo.x + hi.x) / 2 - tab.center().x), tab.width / 2);
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, canvas.x);
}

INSTANTIATE_TEST_SUITE_P(Screens, StreetAndHud,
                         ::testing::Values(ScreenShape{1920, 1080}, ScreenShape{2400, 1080}, ScreenShape{1600, 1200}));

namespace {
using LabelsOverEffects = BattleFixture;
}  // namespace

TEST_F(LabelsOverEffects, NoSparkDustBloodOrShowerIsDrawnOverTheLettersOfKoOrMiss) {
    PrefStore::SetString("TutorialMode", "123");
    EmptyStreet();
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>(true))
        if (ps->gameObject()->name() == "rain" || ps->gameObject()->name() == "snow") ps->gameObject()->SetActive(true);
    Place('0', 1, 3);
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_dead").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("enemy_dead").size(), 1u);
    Tap(-1);  // a miss on the other side: "MISS" too
    ASSERT_EQ(events.Of("miss").size(), 1u);
    TickFrames(2);
    DrawList frame;
    Renderer::CollectFrame(frame);
    const auto& cmds = frame.commands();
    size_t firstLabel = cmds.size(), lastPicture = 0;
    int labels = 0;
    for (size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].space != DrawSpace::World) continue;
        if (cmds[i].kind == DrawCommand::Kind::Text) {
            firstLabel = std::min(firstLabel, i);
            ++labels;
        } else {
            lastPicture = i;
        }
    }
    EXPECT_GE(labels, 4);  // KO and MISS, each with its shadow
    EXPECT_LT(lastPicture, firstLabel);
}
