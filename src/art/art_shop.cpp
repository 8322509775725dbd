// The shop's drawings: the card backgrounds ("shop_card", and "shop_card_selected" with a gold rim
// for the equipped item), and the skill icons "skill_<SkillName>" with, for a skill the adventure
// has not unlocked yet, "skill_<SkillName>_off": the same badge in greys, so a locked skill reads
// at a glance.
#include <cmath>
#include <string>

#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;

// What a badge is painted with: the lit colours, or the greys of a locked skill.
struct Inks {
    Color disc, rim, glyph, accent;
};

Inks Lit(Color disc) { return {disc, Shade(disc, 0.7f), White, Gold}; }
const Inks Off{Color::Hex(0x9AA0A6), Color::Hex(0x6C7075), Color::Hex(0xD9DCDF), Color::Hex(0xB8BCC0)};

void Badge(ArtPen& p, const Inks& k) {
    p.Circle({0, 0}, 0.48f, Ink, 48);
    p.Circle({0, 0}, 0.44f, k.rim, 48);
    p.Circle({0, 0.02f}, 0.39f, k.disc, 48);
    p.Ellipse({-0.14f, 0.2f}, {0.16f, 0.08f}, Alpha(White, 0.25f), 20);
}

void Shield(ArtPen& p, const Inks& k) {
    Badge(p, k);
    p.Poly({{0, 0.3f}, {0.24f, 0.2f}, {0.22f, -0.06f}, {0, -0.3f}, {-0.22f, -0.06f}, {-0.24f, 0.2f}}, k.glyph);
    p.Poly({{0, 0.22f}, {0.16f, 0.15f}, {0.15f, -0.04f}, {0, -0.2f}}, k.accent);
}

void Magnet(ArtPen& p, const Inks& k) {
    Badge(p, k);
    p.Arc({0, 0.02f}, 0.1f, 0.24f, 180, 360, k.glyph);
    p.Rect({-0.24f, 0.02f}, {-0.1f, 0.22f}, k.glyph);
    p.Rect({0.1f, 0.02f}, {0.24f, 0.22f}, k.glyph);
    p.Rect({-0.24f, 0.16f}, {-0.1f, 0.26f}, k.accent);
    p.Rect({0.1f, 0.16f}, {0.24f, 0.26f}, k.accent);
}

void Rage(ArtPen& p, const Inks& k) {  // a flame
    Badge(p, k);
    p.Poly({{0, 0.32f},
            {0.1f, 0.14f},
            {0.2f, 0.18f},
            {0.22f, -0.08f},
            {0.1f, -0.26f},
            {-0.1f, -0.26f},
            {-0.22f, -0.08f},
            {-0.16f, 0.1f},
            {-0.06f, 0.04f}},
           k.glyph);
    p.Poly({{0, 0.06f}, {0.1f, -0.08f}, {0.06f, -0.2f}, {-0.06f, -0.2f}, {-0.1f, -0.08f}}, k.accent);
}

void Freeze(ArtPen& p, const Inks& k) {  // a snowflake
    Badge(p, k);
    for (int i = 0; i < 3; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 3;
        const Vector2 d{0.28f * std::cos(a + 1.5708f), 0.28f * std::sin(a + 1.5708f)};
        p.Bar({-d.x, -d.y}, d, 0.06f, k.glyph);
    }
    p.Circle({0, 0}, 0.07f, k.accent, 20);
}

void Thunder(ArtPen& p, const Inks& k) {
    Badge(p, k);
    p.Poly({{0.06f, 0.32f}, {-0.16f, -0.02f}, {-0.01f, -0.02f}, {-0.08f, -0.32f}, {0.18f, 0.06f}, {0.03f, 0.06f}},
           k.accent);
}

void Card(ArtPen p, Color rim) {
    p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.48f}, 0.06f, Alpha(Ink, 0.35f));
    p.RoundRect({-0.5f, -0.48f}, {0.5f, 0.5f}, 0.06f, rim);
    p.RoundRect({-0.47f, -0.455f}, {0.47f, 0.47f}, 0.05f, Paper);
    p.RoundRect({-0.47f, 0.12f}, {0.47f, 0.47f}, 0.05f, Color::Hex(0xE9E1CC));
}

void AddShopArt(ArtCatalog& c) {
    Card(c.New("shop_card"), Ink);
    Card(c.New("shop_card_selected"), Gold);

    struct Entry {
        const char* name;
        void (*draw)(ArtPen&, const Inks&);
        Color disc;
    };
    const Entry entries[] = {{"Shield", Shield, Blue},
                             {"Magnet", Magnet, Red},
                             {"Rage", Rage, Color::Hex(0xF3722C)},
                             {"Freeze", Freeze, Color::Hex(0x4CC9F0)},
                             {"Thunder", Thunder, Color::Hex(0x7B2CBF)}};
    for (const Entry& e : entries) {
        ArtPen lit = c.New(std::string("skill_") + e.name);
        e.draw(lit, Lit(e.disc));
        ArtPen off = c.New(std::string("skill_") + e.name + "_off");
        e.draw(off, Off);
    }
}

const ArtSourceRegistrar registrar(55, &AddShopArt);
}  // namespace
