// Street backgrounds for day and night and the weather layers drawn over them. They are authored
// for a 16:9 box stretched over the whole screen (round things are drawn as ellipses that come out
// round at 16:9); the weather layers tile sideways, so they can scroll.
#include "art/art_palette.h"
#include "art/street_layout.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;
namespace O = ArtOutline;

constexpr float Aspect = 16.0f / 9.0f;
using StreetLayout::Curb;

// A small fixed generator: the same street every run, on every platform.
struct Dice {
    // Unsigned on purpose: the multiply in Next overflows on each draw, and unsigned arithmetic
    // wraps where signed overflow would be undefined.
    unsigned state;
    explicit Dice(unsigned seed) : state(seed) {}
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in this kind of generator, and divides the
        // other 24 by 2^24. A float holds 24 bits exactly, so the result stays below 1.
        return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Ellipse radii that look like a circle of height radius r after the stretch: 0.09 gives about
// 0.051 across and 0.09 up.
Vector2 Round(float r) { return {r / Aspect, r}; }

struct Palette {
    // Day and Night fill these by position, so reordering the fields silently swaps colours.
    Color skyTop, skyBottom, far, near, window, windowLit, pavement, curb, road, line, lamp;
    float litShare;  // share of windows that are lit
};

void Sky(ArtPen& p, const Palette& c) {
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
        // Eight bands of 0.0875 climb from the curb to the top edge. Each reaches 0.002 into the
        // next to hide seams, and the clamp keeps the last one inside the box.
        float y0 = Curb + (0.5f - Curb) * i / bands, y1 = Curb + (0.5f - Curb) * (i + 1) / bands;
        p.Rect({-0.5f, y0}, {0.5f, std::min(0.5f, y1 + 0.002f)},
               Color::Lerp(c.skyBottom, c.skyTop, (i + 0.5f) / bands));
    }
}

// Each building takes its draws in a fixed order: width, height, antenna, one per window painted,
// then the gap. An added or removed draw reshapes all later buildings, so the far row of seed 7
// differs between Day, without windows, and Night, with them. The near row matches in both, since
// litShare only picks colours.
void Skyline(ArtPen& p, const Palette& c, unsigned seed, Color body, float base, float minH, float maxH, bool windows) {
    Dice dice(seed);
    float x = -0.52f;
    while (x < 0.52f) {
        float w = dice.Range(0.05f, 0.11f), h = dice.Range(minH, maxH);
        // Buildings at the edges are cut by the box, so the street tiles when scrolled.
        p.Poly(ArtGeometry::ClipToBox(O::Rect({x, base}, {x + w, base + h}), {-0.5f, -0.5f}, {0.5f, 0.5f}), body);
        // The draw comes first in the condition, so it is used up even when the antenna would
        // cross a side edge and is left out.
        if (dice.Next() < 0.3f && x + w * 0.35f > -0.5f && x + w * 0.45f < 0.5f)  // antenna
            p.Rect({x + w * 0.35f, base + h}, {x + w * 0.45f, base + h + 0.04f}, body);
        if (windows) {
            const float ww = 0.012f, wh = 0.022f;
            // Margins of 0.03 below and 0.02 above the rows still leave the lowest near building,
            // 0.08 high, one row of windows.
            for (float wy = base + 0.03f; wy + wh < base + h - 0.02f; wy += 0.045f)
                for (float wx = x + 0.012f; wx + ww < x + w - 0.008f; wx += 0.025f)
                    if (wx >= -0.5f && wx + ww <= 0.5f)
                        p.Rect({wx, wy}, {wx + ww, wy + wh}, dice.Next() < c.litShare ? c.windowLit : c.window);
        }
        x += w + dice.Range(0.0f, 0.015f);
    }
}

// One street lamp with its foot at x on the pavement's back edge, drawn through `to` (street box to
// the drawing's box).
template <class To>
void Lamp(ArtPen& p, const Palette& c, bool night, float x, To to) {
    const float top = Curb + StreetLayout::LampHeight;
    const Color iron = Color::Hex(0x2B2D42);
    auto rect = [&](Vector2 lo, Vector2 hi, Color col) { p.Rect(to(lo), to(hi), col); };
    if (night)
        p.Poly({to({x + 0.03f, top}), to({x + 0.12f, Curb - 0.1f}), to({x - 0.06f, Curb - 0.1f})}, Alpha(c.lamp, 0.1f));
    rect({x - 0.004f, Curb}, {x + 0.004f, top}, iron);  // standing on the pavement, not sunk into it
    rect({x - 0.004f, top - 0.005f}, {x + 0.035f, top + 0.005f}, iron);
    const Vector2 bulb = to({x + 0.03f, top - 0.01f}), edge = to({x + 0.03f + 0.012f / Aspect, top - 0.01f + 0.012f});
    p.Ellipse(bulb, edge - bulb, night ? c.lamp : Color::Hex(0xE9ECEF), 16);
}

void Street(ArtPen& p, const Palette& c, bool night, bool lamps) {
    // Pavement, curb, road with its dashed centre line.
    p.Rect({-0.5f, Curb - 0.1f}, {0.5f, Curb}, c.pavement);
    for (float x = -0.5f; x < 0.5f; x += 0.08f) p.Rect({x, Curb - 0.1f}, {x + 0.003f, Curb}, Shade(c.pavement, 0.85f));
    p.Rect({-0.5f, Curb - 0.125f}, {0.5f, Curb - 0.1f}, c.curb);
    p.Rect({-0.5f, -0.5f}, {0.5f, Curb - 0.125f}, c.road);
    for (float x = -0.48f; x < 0.5f; x += 0.12f) p.Rect({x, -0.36f}, {std::min(0.5f, x + 0.06f), -0.345f}, c.line);
    if (!lamps) return;
    for (float x : StreetLayout::LampX) Lamp(p, c, night, x, [](Vector2 v) { return v; });
}

// A lamp alone, its box being LampBoxMin..LampBoxMax around the foot of its post.
void LampAlone(ArtPen p, const Palette& c, bool night) {
    const Vector2 lo = StreetLayout::LampBoxMin, hi = StreetLayout::LampBoxMax;
    Lamp(p, c, night, 0, [lo, hi](Vector2 v) {
        return Vector2{(v.x - lo.x) / (hi.x - lo.x) - 0.5f, (v.y - lo.y) / (hi.y - lo.y) - 0.5f};
    });
}

const Palette DayColours{Color::Hex(0x7EC8E3), Color::Hex(0xD8F1F7), Color::Hex(0xA9C6D6), Color::Hex(0x6C8EA4),
                         Color::Hex(0x8FB3C8), Color::Hex(0xE7F3F8), Color::Hex(0xC9B79C), Color::Hex(0x9C8B74),
                         Color::Hex(0x495057), Color::Hex(0xF1F3F5), Color::Hex(0xFFF3B0), 0.25f};
const Palette NightColours{Color::Hex(0x0B1026), Color::Hex(0x2B2F5B), Color::Hex(0x1C2143), Color::Hex(0x121530),
                           Color::Hex(0x222849), Color::Hex(0xFFD166), Color::Hex(0x4A4E69), Color::Hex(0x3A3D55),
                           Color::Hex(0x22223B), Color::Hex(0xC9C9D6), Color::Hex(0xFFD166), 0.45f};

void Day(ArtPen p, bool lamps) {
    const Palette& c = DayColours;
    Sky(p, c);
    p.Ellipse(StreetLayout::Sun, Round(StreetLayout::SunRadius * 1.5f), Alpha(Color::Hex(0xFFF3B0), 0.5f), 40);
    p.Ellipse(StreetLayout::Sun, Round(StreetLayout::SunRadius), Color::Hex(0xFFE066), 40);
    for (auto [x, y, s] : {std::tuple{-0.3f, 0.36f, 1.0f}, {0.05f, 0.42f, 0.7f}, {-0.05f, 0.28f, 0.5f}}) {
        for (auto [dx, dy, r] : {std::tuple{0.0f, 0.0f, 0.05f}, {0.045f, 0.012f, 0.04f}, {-0.045f, 0.006f, 0.035f}})
            p.Ellipse({x + dx * s, y + dy * s}, Round(r * s), Alpha(White, 0.9f), 28);
        p.RoundRect({x - 0.065f * s, y - 0.035f * s}, {x + 0.07f * s, y + 0.01f * s}, 0.02f * s, Alpha(White, 0.9f));
    }
    Skyline(p, c, 7, c.far, Curb, 0.15f, 0.4f, false);
    Skyline(p, c, 11, c.near, Curb, 0.08f, 0.28f, true);
    Street(p, c, false, lamps);
}

void Night(ArtPen p, bool lamps) {
    const Palette& c = NightColours;
    Sky(p, c);
    Dice dice(3);
    for (int i = 0; i < 60; ++i) {
        Vector2 at{dice.Range(-0.49f, 0.49f), dice.Range(0.0f, 0.49f)};
        p.Ellipse(at, Round(dice.Range(0.002f, 0.005f)), Alpha(White, dice.Range(0.5f, 1.0f)), 8);
    }
    // A crescent: the moon's left rim out, a flatter curve back.
    std::vector<Vector2> moon;
    const Vector2 m = StreetLayout::Moon, r = Round(StreetLayout::MoonRadius);
    for (int i = 0; i <= 24; ++i) {
        float a = (90.0f + 180.0f * i / 24) * Mathf::Deg2Rad;
        moon.push_back({m.x + std::cos(a) * r.x, m.y + std::sin(a) * r.y});
    }
    for (int i = 23; i >= 1; --i) {
        float a = (90.0f + 180.0f * i / 24) * Mathf::Deg2Rad;
        moon.push_back({m.x + std::cos(a) * r.x * 0.35f, m.y + std::sin(a) * r.y});
    }
    p.Ellipse(m, Round(StreetLayout::MoonRadius * 1.7f), Alpha(Color::Hex(0xF8F9FA), 0.06f), 40);
    p.Poly(moon, Color::Hex(0xF8F9FA));
    Skyline(p, c, 7, c.far, Curb, 0.15f, 0.4f, true);
    Skyline(p, c, 11, c.near, Curb, 0.08f, 0.28f, true);
    Street(p, c, true, lamps);
}

void Rain(ArtPen p) {
    Dice dice(21);
    for (int i = 0; i < 240; ++i) {
        float x = dice.Range(-0.49f, 0.49f), y = dice.Range(-0.49f, 0.49f), len = dice.Range(0.03f, 0.07f);
        Vector2 a{x, y}, b{x - len * 0.15f, y - len};
        // Drops fall down and to the left, so only those two edges need a test. A start at x -0.48
        // with length 0.07 ends at -0.4905 and is skipped, so fewer than 240 may be painted.
        if (b.x < -0.49f || b.y < -0.49f) continue;
        p.Bar(a, b, 0.0025f, Alpha(Color::Hex(0xCFE8FF), dice.Range(0.25f, 0.55f)));
    }
}

void Snow(ArtPen p) {
    Dice dice(42);
    for (int i = 0; i < 180; ++i) {
        // The radius is drawn before the position because it narrows the range that keeps the
        // flake inside the box.
        float r = dice.Range(0.003f, 0.009f);
        Vector2 at{dice.Range(-0.5f + r, 0.5f - r), dice.Range(-0.5f + r, 0.5f - r)};
        p.Ellipse(at, Round(r), Alpha(White, dice.Range(0.6f, 0.95f)), 10);
    }
}

void Fog(ArtPen p) {
    Dice dice(5);
    for (int i = 0; i < 6; ++i) {
        // Band bottoms step by 0.16 with a jitter of 0.03 either way, so neighbours can overlap
        // slightly. The highest possible top is 0.35 + 0.03 + 0.12 = 0.5, the box edge.
        float y = -0.45f + 0.16f * i + dice.Range(-0.03f, 0.03f), h = dice.Range(0.06f, 0.12f);
        p.RoundRect({-0.5f, y}, {0.5f, std::min(0.5f, y + h)}, h * 0.5f,
                    Alpha(Color::Hex(0xE9ECEF), dice.Range(0.1f, 0.2f)));
    }
    // A thin veil over the whole box, so the gaps between bands are hazy too.
    p.Rect({-0.5f, -0.5f}, {0.5f, 0.5f}, Alpha(Color::Hex(0xDEE2E6), 0.12f));
}
}  // namespace

static void AddSceneryArt(ArtCatalog& c) {
    Day(c.New("street_day"), true);
    Night(c.New("street_night"), true);
    // The battle's street: its lamps are drawn one by one, kept clear of the fighter.
    Day(c.New("street_day_bare"), false);
    Night(c.New("street_night_bare"), false);
    LampAlone(c.New("street_lamp_day"), DayColours, false);
    LampAlone(c.New("street_lamp_night"), NightColours, true);
    Rain(c.New("weather_rain"));
    Snow(c.New("weather_snow"));
    Fog(c.New("weather_fog"));
}

namespace {
// Nothing else here calls AddSceneryArt; the registrar receives its address.
static const ArtSourceRegistrar registrar(10, &AddSceneryArt);
}  // namespace
