// Interface pieces: plain shapes for images, panels, buttons with their pressed look, bars, slider
// and toggle parts, coins, duel arrows, markers, shadows, stage digits and particle specks.
#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;
namespace O = ArtOutline;

void Basics(ArtCatalog& c) {
    c.New("white").Rect({-0.5f, -0.5f}, {0.5f, 0.5f}, White);
    c.New("round").Circle({0, 0}, 0.5f, White, 64);
    c.New("rounded").RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.18f, White);
    ArtPen s = c.New("shadow");
    s.Ellipse({0, 0}, {0.5f, 0.5f}, Alpha(Color::black(), 0.16f), 40);
    s.Ellipse({0, 0}, {0.38f, 0.36f}, Alpha(Color::black(), 0.22f), 40);
}

void Panels(ArtCatalog& c) {
    {
        ArtPen p = c.New("panel");  // light dialog card with a soft drop
        p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.47f}, 0.08f, Alpha(Ink, 0.35f));
        p.RoundRect({-0.5f, -0.47f}, {0.5f, 0.5f}, 0.08f, Ink);
        p.RoundRect({-0.48f, -0.45f}, {0.48f, 0.48f}, 0.065f, Paper);
        p.RoundRect({-0.44f, -0.41f}, {0.44f, 0.44f}, 0.05f, Color::Hex(0xF3E9D2));
    }
    {
        ArtPen p = c.New("panel_dark");  // translucent overlay card for the HUD and the duel
        p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.08f, Alpha(Color::Hex(0x10131C), 0.85f));
        p.RoundRect({-0.48f, 0.4f}, {0.48f, 0.48f}, 0.04f, Alpha(White, 0.06f));
    }
    {
        ArtPen p = c.New("ribbon");  // title banner across the top of a dialog
        p.Poly({{-0.5f, -0.35f}, {-0.38f, -0.35f}, {-0.38f, 0.2f}, {-0.5f, 0.2f}, {-0.44f, -0.08f}}, Shade(Red, 0.7f));
        p.Poly({{0.5f, -0.35f}, {0.38f, -0.35f}, {0.38f, 0.2f}, {0.5f, 0.2f}, {0.44f, -0.08f}}, Shade(Red, 0.7f));
        p.RoundRect({-0.42f, -0.25f}, {0.42f, 0.35f}, 0.06f, Ink);
        p.RoundRect({-0.4f, -0.22f}, {0.4f, 0.32f}, 0.05f, Red);
        p.Rect({-0.38f, 0.16f}, {0.38f, 0.26f}, Shade(Red, 1.15f));
    }
    {
        ArtPen p = c.New("bar_back");  // track of progress and health bars
        p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.5f, Ink);
        p.RoundRect({-0.47f, -0.3f}, {0.47f, 0.3f}, 0.3f, Color::Hex(0x3D4356));
    }
    {
        ArtPen p = c.New("bar_fill");  // fills from the left with the image's horizontal fill
        p.Rect({-0.5f, -0.5f}, {0.5f, 0.5f}, White);
        p.Rect({-0.5f, 0.15f}, {0.5f, 0.45f}, Alpha(White, 0.35f));
    }
    {
        ArtPen p = c.New("slider_knob");
        p.Circle({0, -0.03f}, 0.47f, Alpha(Ink, 0.4f));
        p.Circle({0, 0.02f}, 0.46f, Ink);
        p.Circle({0, 0.02f}, 0.38f, White);
        p.Circle({0, 0.02f}, 0.16f, Blue);
    }
    auto toggle = [&](const char* name, bool on) {
        ArtPen p = c.New(name);
        p.RoundRect({-0.5f, -0.28f}, {0.5f, 0.28f}, 0.28f, Ink);
        p.RoundRect({-0.46f, -0.24f}, {0.46f, 0.24f}, 0.24f, on ? Green : Color::Hex(0x8D99AE));
        float x = on ? 0.22f : -0.22f;
        p.Circle({x, 0}, 0.2f, White);
    };
    toggle("toggle_on", true);
    toggle("toggle_off", false);
    {
        ArtPen p = c.New("check");
        p.Poly({{-0.42f, 0.02f}, {-0.26f, 0.18f}, {-0.12f, 0.02f}, {0.28f, 0.42f}, {0.44f, 0.26f}, {-0.12f, -0.32f}},
               White);
    }
}

void Buttons(ArtCatalog& c) {
    // A raised key: the face sits on a darker lip; pressed, the face drops onto the lip.
    auto button = [&](const std::string& name, Color face) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            ArtPen p = c.New(pressed ? name + "_pressed" : name);
            float drop = pressed ? 0.1f : 0;
            p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.4f - drop}, 0.2f, Ink);
            p.RoundRect({-0.47f, -0.47f}, {0.47f, 0.37f - drop}, 0.17f, Shade(face, 0.7f));
            p.RoundRect({-0.5f, -0.3f - drop}, {0.5f, 0.5f - drop}, 0.2f, Ink);
            p.RoundRect({-0.47f, -0.27f - drop}, {0.47f, 0.47f - drop}, 0.17f, pressed ? Shade(face, 0.88f) : face);
            p.RoundRect({-0.4f, 0.22f - drop}, {0.4f, 0.4f - drop}, 0.08f, Alpha(White, pressed ? 0.12f : 0.25f));
        }
    };
    button("button", Green);
    button("button_red", Red);
    button("button_blue", Blue);
    button("button_yellow", Gold);
    button("button_grey", Color::Hex(0x8D99AE));
}

void Coins(ArtCatalog& c) {
    auto coin = [](ArtPen p, Vector2 at, float r) {
        p.Circle(at, r, Ink);
        p.Circle(at, r * 0.92f, GoldDark);
        p.Circle({at.x - r * 0.05f, at.y + r * 0.05f}, r * 0.86f, Gold);
        p.Ring(at, r * 0.58f, r * 0.68f, GoldDark);
        p.Star(at, r * 0.42f, r * 0.18f, 5, GoldDark);
        p.Arc(at, r * 0.7f, r * 0.8f, 100, 160, Alpha(White, 0.7f));
    };
    coin(c.New("coin"), {0, 0}, 0.49f);
    ArtPen stack = c.New("coin_stack");
    for (int i = 0; i < 3; ++i) {
        float y = -0.36f + 0.1f * i;
        stack.Ellipse({0.05f, y}, {0.42f, 0.13f}, Ink);
        stack.Ellipse({0.05f, y + 0.01f}, {0.39f, 0.1f}, GoldDark);
    }
    coin(stack, {-0.1f, 0.12f}, 0.36f);
}

void Arrows(ArtCatalog& c) {
    // A white arrow on a rounded key; tints colour the key for waiting, done and failed steps.
    ArtDrawing up;
    {
        ArtPen p(up);
        p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.18f, Ink);
        p.RoundRect({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.14f, Color::Hex(0x4361EE));
        p.RoundRect({-0.45f, -0.45f}, {0.45f, -0.3f}, 0.1f, Color::Hex(0x3A0CA3));
        p.Poly({{0, 0.36f},
                {0.3f, 0.04f},
                {0.12f, 0.04f},
                {0.12f, -0.32f},
                {-0.12f, -0.32f},
                {-0.12f, 0.04f},
                {-0.3f, 0.04f}},
               White);
    }
    const std::pair<const char*, float> dirs[] = {
        {"arrow_up", 0}, {"arrow_left", 90}, {"arrow_down", 180}, {"arrow_right", 270}};
    for (auto& [name, deg] : dirs) {
        ArtPen p = c.New(name);
        // The key face stays upright; only the arrow turns.
        ArtDrawing key, glyph;
        key.shapes.assign(up.shapes.begin(), up.shapes.end() - 1);
        glyph.shapes.assign(up.shapes.end() - 1, up.shapes.end());
        p.Place(key, Affine2{});
        p.Place(glyph, Affine2::TRS({0, 0}, deg, {1, 1}));
    }
}

void Markers(ArtCatalog& c) {
    {
        ArtPen p = c.New("marker");  // points down at the enemy that will be struck
        p.Poly({{-0.42f, 0.45f}, {0.42f, 0.45f}, {0, -0.45f}}, Ink);
        p.Poly({{-0.3f, 0.37f}, {0.3f, 0.37f}, {0, -0.3f}}, Red);
        p.Poly({{-0.3f, 0.37f}, {0.3f, 0.37f}, {0.22f, 0.27f}, {-0.22f, 0.27f}}, Shade(Red, 1.3f));
    }
    {
        // A hand pointing down with its index finger: the tutorial's "tap here". The fingertip is
        // near the bottom centre of the box (-0.04, -0.44), so the drawing can be placed by the spot it taps.
        InkedFigure f;
        f.Add(O::RoundRect({-0.2f, 0.26f}, {0.22f, 0.44f}, 0.04f), Color::Hex(0x3A86FF));   // cuff
        f.Add(O::RoundRect({-0.24f, -0.1f}, {0.24f, 0.32f}, 0.12f), Color::Hex(0xF5D0A9));  // palm
        for (int i = 0; i < 3; ++i) {  // the curled fingers, knuckles to the right
            const float y = 0.2f - 0.1f * static_cast<float>(i);
            f.Add(O::Capsule({0.1f, y}, {0.26f, y - 0.02f}, 0.055f), Color::Hex(0xF5D0A9));
        }
        f.Add(O::Capsule({-0.2f, 0.14f}, {-0.3f, -0.04f}, 0.06f), Color::Hex(0xF5D0A9));    // thumb
        f.Add(O::Capsule({-0.04f, 0.0f}, {-0.04f, -0.36f}, 0.075f), Color::Hex(0xF5D0A9));  // index
        ArtPen p = c.New("tap_hand");
        f.Paint(p, Ink, 0.035f);
    }
    {
        ArtPen p = c.New("marker_ring");  // on the ground under a target
        p.Ring({0, 0}, 0.36f, 0.5f, Alpha(Red, 0.85f));
        p.Ring({0, 0}, 0.18f, 0.24f, Alpha(Red, 0.6f));
    }
}

// Seven-segment digits with hexagonal segments: bold and legible at any size.
void Digits(ArtCatalog& c) {
    const float w = 0.27f, h = 0.36f, t = 0.08f;  // outline included, the digit spans the box height
    auto seg = [&](Vector2 a, Vector2 b) {        // a hexagon from a to b, t thick
        Vector2 d = b - a;
        float len = d.magnitude();
        Vector2 u = d / len, n{-u.y * t, u.x * t};
        Vector2 a1 = a + u * t, b1 = b - u * t;
        return std::vector<Vector2>{a, a1 - n, b1 - n, b, b1 + n, a1 + n};
    };
    const Vector2 P[6] = {{-w, h}, {w, h}, {-w, 0}, {w, 0}, {-w, -h}, {w, -h}};
    // Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
    const int S[7][2] = {{0, 1}, {1, 3}, {3, 5}, {4, 5}, {2, 4}, {0, 2}, {2, 3}};
    const char* lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    for (int d = 0; d < 10; ++d) {
        InkedFigure f;
        for (const char* s = lit[d]; *s; ++s) {
            int i = *s - 'a';
            f.Add(seg(P[S[i][0]], P[S[i][1]]), White);
        }
        ArtPen p = c.New("digit_" + std::to_string(d));
        f.Paint(p, Ink, 0.03f);
    }
}

void Particles(ArtCatalog& c) {
    c.New("spark").Star({0, 0}, 0.5f, 0.12f, 4, White);
    {
        ArtPen p = c.New("dust");
        p.Circle({0, 0}, 0.5f, Alpha(White, 0.35f), 24);
        p.Circle({0, 0}, 0.3f, Alpha(White, 0.5f), 24);
    }
    {
        ArtPen p = c.New("hit_flash");  // the burst at the moment of impact
        p.Star({0, 0}, 0.5f, 0.22f, 8, Alpha(Gold, 0.9f));
        p.Star({0, 0}, 0.34f, 0.16f, 8, White);
    }
    {
        ArtPen p = c.New("drop");
        p.Poly({{0, 0.5f},
                {0.22f, 0.0f},
                {0.28f, -0.22f},
                {0.16f, -0.42f},
                {0, -0.48f},
                {-0.16f, -0.42f},
                {-0.28f, -0.22f},
                {-0.22f, 0.0f}},
               White);
    }
}
}  // namespace

static void AddInterfaceArt(ArtCatalog& c) {
    Basics(c);
    Panels(c);
    Buttons(c);
    Coins(c);
    Arrows(c);
    Markers(c);
    Digits(c);
    Particles(c);
}

namespace {
static const ArtSourceRegistrar registrar(40, &AddInterfaceArt);
}  // namespace
