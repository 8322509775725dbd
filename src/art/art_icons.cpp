// Icons for buttons and labels, named "icon_<what>". Glyph icons are white so a button's tint
// gives them its colour; star, heart, trophy and gift carry their own colours.
#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;
namespace O = ArtOutline;

// The body is one outline, a small box on the left flaring into a cone whose mouth is at x = 0.02.
// Both sound waves are centred on that mouth, so moving the cone means moving them too. The cross
// for the off state takes the same space on the right.
void Speaker(ArtPen& p, bool on) {
    p.Poly({{-0.42f, -0.14f}, {-0.22f, -0.14f}, {0.02f, -0.36f}, {0.02f, 0.36f}, {-0.22f, 0.14f}, {-0.42f, 0.14f}},
           White);
    if (on) {
        p.Arc({0.02f, 0}, 0.14f, 0.22f, -50, 50, White);
        p.Arc({0.02f, 0}, 0.3f, 0.38f, -55, 55, White);
    } else {
        p.Bar({0.12f, -0.16f}, {0.42f, 0.16f}, 0.09f, White);
        p.Bar({0.12f, 0.16f}, {0.42f, -0.16f}, 0.09f, White);
    }
}

void Note(ArtPen& p, bool on) {
    p.Ellipse({-0.24f, -0.28f}, {0.14f, 0.11f}, White, 24);
    p.Ellipse({0.22f, -0.2f}, {0.14f, 0.11f}, White, 24);
    p.Bar({-0.12f, -0.28f}, {-0.12f, 0.32f}, 0.07f, White);
    p.Bar({0.34f, -0.2f}, {0.34f, 0.4f}, 0.07f, White);
    // The beam reaches half a stem width past each stem's centre line, so its ends are flush with
    // their outer edges: -0.12 - 0.035 = -0.155 and 0.34 + 0.035 = 0.375.
    p.Poly({{-0.155f, 0.26f}, {0.375f, 0.34f}, {0.375f, 0.46f}, {-0.155f, 0.38f}}, White);
    if (!on) p.Bar({-0.44f, -0.44f}, {0.44f, 0.44f}, 0.09f, White);
}

void Home(ArtPen& p) {
    // The doorway is a notch in the outline itself, between x = -0.1 and 0.1, so it stays open
    // instead of being painted dark.
    p.Poly({{0, 0.44f},
            {0.46f, 0.02f},
            {0.34f, 0.02f},
            {0.34f, -0.42f},
            {0.1f, -0.42f},
            {0.1f, -0.12f},
            {-0.1f, -0.12f},
            {-0.1f, -0.42f},
            {-0.34f, -0.42f},
            {-0.34f, 0.02f},
            {-0.46f, 0.02f}},
           White);
}

void Shop(ArtPen& p) {  // a shopping bag
    p.Arc({0, 0.12f}, 0.14f, 0.2f, 0, 180, White);
    p.Poly({{-0.38f, 0.12f}, {0.38f, 0.12f}, {0.44f, -0.42f}, {-0.44f, -0.42f}}, White);
}

void Lock(ArtPen& p) {
    p.Arc({0, 0.06f}, 0.18f, 0.27f, 0, 180, White);
    // Two short legs, as wide as the shackle's ring (0.18 to 0.27), carry its ends down into the
    // body, whose top is at 0.06.
    p.Rect({-0.27f, 0.02f}, {-0.18f, 0.08f}, White);
    p.Rect({0.18f, 0.02f}, {0.27f, 0.08f}, White);
    p.RoundRect({-0.36f, -0.42f}, {0.36f, 0.06f}, 0.06f, White);
    // The keyhole is painted in Ink over the white body, so it has to come after it.
    p.Circle({0, -0.14f}, 0.07f, Ink, 16);
    p.Bar({0, -0.16f}, {0, -0.3f}, 0.06f, Ink);
}

void Video(ArtPen& p) {  // a camera with a play triangle
    p.RoundRect({-0.44f, -0.28f}, {0.2f, 0.28f}, 0.07f, White);
    p.Poly({{0.24f, -0.04f}, {0.46f, -0.22f}, {0.46f, 0.22f}, {0.24f, 0.04f}}, White);
    p.Poly({{-0.2f, -0.14f}, {0.02f, 0}, {-0.2f, 0.14f}}, Ink);
}

void Share(ArtPen& p) {
    Vector2 a{0.28f, 0.3f}, b{-0.28f, 0}, c{0.28f, -0.3f};
    p.Bar(a, b, 0.07f, White);
    p.Bar(b, c, 0.07f, White);
    // The dots come last and cover the ends of the two bars.
    for (Vector2 v : {a, b, c}) p.Circle(v, 0.14f, White, 24);
}

void Rate(ArtPen& p) {  // a thumbs-up
    // The cuff stops at -0.24 and the hand starts at -0.18; with both in white, only this gap
    // tells them apart.
    p.RoundRect({-0.44f, -0.42f}, {-0.24f, 0.06f}, 0.04f, White);
    p.Poly({{-0.18f, 0.06f},
            {-0.02f, 0.2f},
            {0.04f, 0.44f},
            {0.14f, 0.44f},
            {0.18f, 0.3f},
            {0.14f, 0.1f},
            {0.38f, 0.1f},
            {0.44f, 0.02f},
            {0.36f, -0.38f},
            {0.28f, -0.42f},
            {-0.18f, -0.42f}},
           White);
}

void Leaderboard(ArtPen& p) {  // three podium bars
    p.RoundRect({-0.44f, -0.42f}, {-0.16f, 0.0f}, 0.04f, White);
    p.RoundRect({-0.13f, -0.42f}, {0.13f, 0.3f}, 0.04f, White);
    p.RoundRect({0.16f, -0.42f}, {0.44f, -0.12f}, 0.04f, White);
    p.Star({0, 0.42f}, 0.08f, 0.035f, 5, White);
}

void Pause(ArtPen& p) {
    p.RoundRect({-0.3f, -0.38f}, {-0.08f, 0.38f}, 0.05f, White);
    p.RoundRect({0.08f, -0.38f}, {0.3f, 0.38f}, 0.05f, White);
}

void Play(ArtPen& p) { p.Poly({{-0.26f, -0.4f}, {0.4f, 0}, {-0.26f, 0.4f}}, White); }

void Close(ArtPen& p) {
    p.Bar({-0.34f, -0.34f}, {0.34f, 0.34f}, 0.14f, White);
    p.Bar({-0.34f, 0.34f}, {0.34f, -0.34f}, 0.14f, White);
}

void Back(ArtPen& p) {
    p.Poly({{-0.42f, 0},
            {-0.04f, 0.36f},
            {-0.04f, 0.14f},
            {0.42f, 0.14f},
            {0.42f, -0.14f},
            {-0.04f, -0.14f},
            {-0.04f, -0.36f}},
           White);
}

void Replay(ArtPen& p) {
    // The ring leaves 70 degrees open, from 350 round to 60, and the arrowhead sits in that gap
    // over the 60 degree end.
    p.Arc({0, 0}, 0.24f, 0.36f, 60, 350, White);
    p.Poly({{0.1f, 0.22f}, {0.42f, 0.4f}, {0.38f, 0.04f}}, White);
}

void Settings(ArtPen& p) {  // a cog
    std::vector<Vector2> cog;
    for (int i = 0; i < 32; ++i) {
        float a = i * Mathf::PI * 2 / 32;
        // Integer division pairs the points: 0 and 1 lie on the outer radius, 2 and 3 on the
        // inner, 4 and 5 on the outer again. 32 points thus give 8 flat-topped teeth, and a count
        // that isn't a multiple of 4 would break the pattern where the outline closes.
        float r = (i / 2) % 2 ? 0.32f : 0.44f;
        cog.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    p.Poly(cog, White);
    p.Circle({0, 0}, 0.13f, Ink, 20);
}

void Star(ArtPen& p, bool filled) {
    // The larger dark star goes down first and shows as a rim round the smaller one. Both states
    // share it, so a filled and an empty star have the same silhouette.
    p.Star({0, -0.03f}, 0.5f, 0.22f, 5, Ink);
    if (filled) {
        p.Star({0, -0.03f}, 0.4f, 0.17f, 5, Gold);
        p.Star({-0.04f, 0.02f}, 0.18f, 0.08f, 5, Shade(Gold, 1.4f));
    } else {
        p.Star({0, -0.03f}, 0.4f, 0.17f, 5, Color::Hex(0x4A4E69));
    }
}

void Heart(ArtPen& p) {
    std::vector<Vector2> h;
    for (int i = 0; i < 48; ++i) {
        float t = i * Mathf::PI * 2 / 48;
        // A cube keeps the sign of the sine, so the second half of the turn mirrors the first: the
        // sides reach 16 / 37, about 0.43, either way.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        // The notch is at t = 0, where y = 13 - 5 - 2 - 1 = 5, and the tip at t = pi, where y =
        // -17. After scaling and the 0.04 lift these become about 0.18 and -0.42.
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        h.push_back({x / 37.0f, y / 37.0f + 0.04f});
    }
    p.Poly(ArtGeometry::Offset(h, 0.03f), Ink);
    p.Poly(h, Red);
    p.Ellipse({-0.2f, 0.18f}, {0.07f, 0.05f}, Alpha(White, 0.6f), 16);
}

void Gift(ArtPen& p) {
    p.RoundRect({-0.44f, -0.44f}, {0.44f, 0.16f}, 0.05f, Ink);
    p.Rect({-0.38f, -0.4f}, {0.38f, 0.06f}, Red);
    // The lid's dark edge starts at 0.04 and so covers the top of the red box, which ends at 0.06.
    p.RoundRect({-0.48f, 0.04f}, {0.48f, 0.26f}, 0.05f, Ink);
    p.Rect({-0.44f, 0.08f}, {0.44f, 0.22f}, Shade(Red, 1.2f));
    p.Rect({-0.07f, -0.4f}, {0.07f, 0.22f}, Gold);
    p.Ellipse({-0.16f, 0.34f}, {0.15f, 0.09f}, Gold, 20);
    p.Ellipse({0.16f, 0.34f}, {0.15f, 0.09f}, Gold, 20);
    // The loops stop 0.01 short of the middle on either side; the knot, drawn last, hides the gap.
    p.Circle({0, 0.3f}, 0.07f, GoldDark, 16);
}

void Trophy(ArtPen& p) {
    // Handles are drawn before the cup, which then covers their upper ends.
    p.Arc({-0.26f, 0.18f}, 0.08f, 0.14f, 90, 270, GoldDark);
    p.Arc({0.26f, 0.18f}, 0.08f, 0.14f, -90, 90, GoldDark);
    p.Poly({{-0.3f, 0.42f}, {0.3f, 0.42f}, {0.26f, 0.1f}, {0.12f, -0.06f}, {-0.12f, -0.06f}, {-0.26f, 0.1f}}, Gold);
    p.Rect({-0.05f, -0.22f}, {0.05f, -0.06f}, GoldDark);
    p.RoundRect({-0.24f, -0.44f}, {0.24f, -0.22f}, 0.04f, Color::Hex(0x6D4C41));
    p.Rect({-0.12f, -0.38f}, {0.12f, -0.3f}, Gold);
    p.Bar({-0.16f, 0.36f}, {-0.1f, 0.08f}, 0.05f, Alpha(White, 0.6f));
}
}  // namespace

static void AddIconArt(ArtCatalog& c) {
    // The generic parameter takes plain functions and lambdas alike. Drawings with an on or filled
    // flag are wrapped in a lambda that fixes it, giving two catalogue entries from one function.
    auto add = [&](const char* name, auto draw) {
        ArtPen p = c.New(name);
        draw(p);
    };
    add("icon_sound", [](ArtPen& p) { Speaker(p, true); });
    add("icon_sound_off", [](ArtPen& p) { Speaker(p, false); });
    add("icon_music", [](ArtPen& p) { Note(p, true); });
    add("icon_music_off", [](ArtPen& p) { Note(p, false); });
    add("icon_pause", Pause);
    add("icon_play", Play);
    add("icon_home", Home);
    add("icon_shop", Shop);
    add("icon_lock", Lock);
    add("icon_video", Video);
    add("icon_share", Share);
    add("icon_rate", Rate);
    add("icon_leaderboard", Leaderboard);
    add("icon_close", Close);
    add("icon_back", Back);
    add("icon_replay", Replay);
    add("icon_settings", Settings);
    add("icon_star", [](ArtPen& p) { Star(p, true); });
    add("icon_star_empty", [](ArtPen& p) { Star(p, false); });
    add("icon_heart", Heart);
    add("icon_gift", Gift);
    add("icon_trophy", Trophy);
}

namespace {
// Constructing this object registers the icons. They place no drawing from the catalogue, so
// unlike the boss portraits they don't rely on another source having run first.
static const ArtSourceRegistrar registrar(50, &AddIconArt);
}  // namespace
