// The fighter, the three street enemies and the two bosses, standing in a guard facing +x (mirror
// with a negative x scale), and the neutral body parts that skeletons tint with their skins. They
// follow the skeletons' cast and colours. The enemies differ in build and headgear as well as
// colour: the runner is lean with a headband, the brute stocky with a helmet and a round shield,
// the thrower tall in a robe under a pointed hood.
#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;
namespace O = ArtOutline;

enum class Headgear { Hair, Headband, Helmet, Hood, Horns, Mask };

// Proportions and colours of one character; joints are laid out from these.
struct Build {
    float width = 1;  // horizontal stretch of the whole pose
    float legLength = 0.30f;
    float torsoLength = 0.30f;
    float shoulder = 0.10f;  // half width at the shoulders
    float waist = 0.075f;    // half width at the hips
    float belly = 0;         // extra roundness at the front of the torso
    float limb = 0.038f;     // limb radius
    float head = 0.085f;     // head radius
    bool coat = false;       // a long coat over the legs
    bool shield = false;     // a round shield on the front arm
    Headgear gear = Headgear::Headband;
    Color skin = Skin;
    Color top = White, bottom = White, accent = Red, gearColor = Red;
    bool angry = true;
};

// A head with its headgear, centred at c with radius r, facing +x. Shared by the whole figures and
// the separate head drawings.
void Head(InkedFigure& f, Vector2 c, float r, const Build& b) {
    const Color hair = Color::Hex(0x2B2D42);
    switch (b.gear) {
        case Headgear::Hood:
            // A pointed hood: the head reads as a leaning triangle even in silhouette.
            f.Add({{c.x - r * 1.15f, c.y - r * 0.9f},
                   {c.x + r * 1.1f, c.y - r * 0.9f},
                   {c.x + r * 1.05f, c.y + r * 0.4f},
                   {c.x - r * 0.5f, c.y + r * 2.1f},
                   {c.x - r * 1.2f, c.y + r * 0.3f}},
                  b.gearColor);
            break;
        case Headgear::Horns:
            f.Add(O::Capsule({c.x - r * 0.5f, c.y + r * 0.6f}, {c.x - r * 1.3f, c.y + r * 1.7f}, r * 0.22f),
                  Color::Hex(0xE9E3D5));
            f.Add(O::Capsule({c.x + r * 0.5f, c.y + r * 0.6f}, {c.x + r * 1.2f, c.y + r * 1.7f}, r * 0.22f),
                  Color::Hex(0xE9E3D5));
            break;
        default:
            break;
    }
    f.Add(O::Ellipse(c, {r, r}, 32), b.skin);
    // Hair or headgear over the skull.
    switch (b.gear) {
        case Headgear::Headband:
            f.Detail(O::Arc(c, 0, r, 20, 200), hair);
            f.Detail(O::Bar({c.x - r, c.y + r * 0.35f}, {c.x + r * 0.95f, c.y + r * 0.5f}, r * 0.3f), b.gearColor);
            f.Add({{c.x - r * 0.9f, c.y + r * 0.35f},
                   {c.x - r * 2.0f, c.y + r * 0.1f},
                   {c.x - r * 1.9f, c.y - r * 0.25f}},
                  b.gearColor);
            break;
        case Headgear::Hair:
            f.Detail(O::Arc(c, 0, r, 20, 200), hair);
            break;
        case Headgear::Helmet:
            f.Detail(O::Arc(c, 0, r * 1.04f, 0, 180), b.gearColor);
            f.Detail(O::Bar({c.x - r * 1.05f, c.y + r * 0.05f}, {c.x + r * 1.05f, c.y + r * 0.05f}, r * 0.22f),
                     Shade(b.gearColor, 0.75f));
            f.Detail(O::Ellipse({c.x + r * 0.1f, c.y - r * 0.75f}, {r * 0.75f, r * 0.35f}, 20),
                     Color::Hex(0x2A1A10));  // beard
            break;
        case Headgear::Hood:
            f.Detail(O::Ellipse({c.x + r * 0.25f, c.y - r * 0.1f}, {r * 0.72f, r * 0.7f}, 24), b.skin);
            break;
        case Headgear::Horns:
            f.Detail(O::Arc(c, 0, r * 1.03f, 0, 180), b.gearColor);
            f.Detail(O::Bar({c.x - r, c.y + r * 0.12f}, {c.x + r, c.y + r * 0.12f}, r * 0.25f),
                     Shade(b.gearColor, 0.7f));
            break;
        case Headgear::Mask:
            f.Detail(O::Arc(c, 0, r * 1.02f, 0, 360), b.gearColor);
            f.Detail(O::Bar({c.x - r * 0.2f, c.y + r * 0.2f}, {c.x + r * 1.0f, c.y + r * 0.2f}, r * 0.34f), b.skin);
            break;
    }
    // Eye and brow, looking forwards.
    Vector2 eye{c.x + r * 0.48f, c.y + r * 0.15f};
    f.Detail(O::Ellipse(eye, {r * 0.13f, r * 0.17f}, 12), Ink);
    if (b.angry)
        f.Detail(O::Bar({eye.x - r * 0.25f, eye.y + r * 0.38f}, {eye.x + r * 0.25f, eye.y + r * 0.22f}, r * 0.12f),
                 Ink);
    else
        f.Detail(O::Bar({eye.x - r * 0.22f, eye.y + r * 0.3f}, {eye.x + r * 0.22f, eye.y + r * 0.32f}, r * 0.1f), Ink);
}

// A whole character in its guard: feet on y = -0.47, facing +x.
void Figure(ArtPen pen, const Build& b) {
    InkedFigure f;
    const float ground = -0.47f;
    auto X = [&](float x) { return x * b.width; };
    const float hipY = ground + b.legLength, shoulderY = hipY + b.torsoLength;
    const Color pants = b.bottom, back = Shade(b.bottom, 0.8f);
    // Back leg and arm first (darker), front ones after the torso.
    Vector2 bh{X(-0.03f), hipY}, bk{X(-0.1f), ground + b.legLength * 0.48f}, bf{X(-0.15f), ground + b.limb};
    Vector2 fh{X(0.03f), hipY}, fk{X(0.11f), ground + b.legLength * 0.5f}, ff{X(0.14f), ground + b.limb};
    if (!b.coat) {
        f.Add(O::Capsule(bh, bk, b.limb * 1.1f), back);
        f.Add(O::Capsule(bk, bf, b.limb), back);
        f.Add(O::Capsule(bf, {bf.x - b.limb * 1.6f, bf.y - b.limb * 0.2f}, b.limb * 0.9f), Ink);
    }
    Vector2 bs{X(-0.05f), shoulderY - b.limb}, be{X(0.03f), shoulderY - b.torsoLength * 0.42f},
        bw{X(0.13f), shoulderY - b.torsoLength * 0.12f};
    f.Add(O::Capsule(bs, be, b.limb), Shade(b.top, 0.8f));
    f.Add(O::Capsule(be, bw, b.limb * 0.95f), Shade(b.skin, 0.85f));
    f.Add(O::Ellipse(bw, {b.limb * 1.3f, b.limb * 1.3f}, 16), Shade(b.skin, 0.85f));
    if (b.coat) {
        // The long coat: a flared skirt to the ankles, feet peeking out.
        f.Add(O::Capsule(bf, {bf.x - b.limb * 1.6f, bf.y}, b.limb * 0.9f), Ink);
        f.Add(O::Capsule(ff, {ff.x + b.limb * 1.6f, ff.y}, b.limb * 0.9f), Ink);
        f.Add({{X(-b.waist * 1.1f), hipY + 0.04f},
               {X(b.waist * 1.1f), hipY + 0.04f},
               {X(0.2f), ground + 0.05f},
               {X(-0.22f), ground + 0.05f}},
              b.bottom);
    }
    // Torso: a rounded trapezoid, with a belly bulge for the heavy builds.
    std::vector<Vector2> torso;
    torso.push_back({X(-b.waist), hipY - 0.02f});
    torso.push_back({X(b.waist), hipY - 0.02f});
    if (b.belly > 0) {
        for (int i = 1; i < 8; ++i) {
            float t = i / 8.0f, s = std::sin(t * Mathf::PI);
            torso.push_back({X(b.waist + (b.shoulder - b.waist) * t + b.belly * s), hipY - 0.02f + b.torsoLength * t});
        }
    }
    torso.push_back({X(b.shoulder), shoulderY - 0.02f});
    torso.push_back({X(b.shoulder * 0.8f), shoulderY + 0.02f});
    torso.push_back({X(-b.shoulder * 0.8f), shoulderY + 0.02f});
    torso.push_back({X(-b.shoulder), shoulderY - 0.02f});
    f.Add(torso, b.top);
    if (!b.coat) {
        f.Add(O::Capsule(fh, fk, b.limb * 1.1f), pants);
        f.Add(O::Capsule(fk, ff, b.limb), pants);
        f.Add(O::Capsule(ff, {ff.x + b.limb * 1.7f, ff.y - b.limb * 0.2f}, b.limb * 0.9f), Ink);
    }
    // Belt or sash.
    f.Detail(O::Bar({X(-b.waist * 1.02f), hipY + 0.03f}, {X(b.waist * 1.02f + b.belly * 0.3f), hipY + 0.03f}, 0.035f),
             b.accent);
    // Front arm in a raised guard.
    Vector2 fs{X(0.06f), shoulderY - b.limb}, fe{X(0.15f), shoulderY - b.torsoLength * 0.35f},
        fw{X(0.23f), shoulderY - b.torsoLength * 0.02f};
    f.Add(O::Capsule(fs, fe, b.limb), b.top);
    f.Add(O::Capsule(fe, fw, b.limb * 0.95f), b.skin);
    f.Add(O::Ellipse(fw, {b.limb * 1.35f, b.limb * 1.35f}, 16), b.skin);
    if (b.shield) {
        Vector2 at{fe.x + X(0.03f), fe.y + 0.01f};
        f.Add(O::Ellipse(at, {0.085f, 0.1f}, 28), Color::Hex(0x5B5F66));
        f.Detail(O::Ellipse(at, {0.068f, 0.082f}, 28), Color::Hex(0x8E2B22));
        f.Detail(O::Ellipse(at, {0.02f, 0.024f}, 12), Color::Hex(0x9AA0A6));
    }
    Head(f, {X(0.015f), shoulderY + b.head * 1.05f}, b.head, b);
    f.Paint(pen, Ink, 0.012f);
}

Build Fighter() {
    Build b;
    b.skin = Color::Hex(0xE8B48A);
    b.top = Color::Hex(0xF4F4F2);
    b.bottom = Color::Hex(0x2F3E66);
    b.accent = Color::Hex(0x1E1E22);
    b.gear = Headgear::Hair;
    b.angry = false;
    return b;
}
Build Runner() {  // enemy kind 0
    Build b;
    b.width = 0.9f;
    b.legLength = 0.33f;
    b.torsoLength = 0.29f;
    b.shoulder = 0.09f;
    b.waist = 0.065f;
    b.limb = 0.032f;
    b.head = 0.078f;
    b.gear = Headgear::Headband;
    b.skin = Color::Hex(0xC98A5B);
    b.top = Color::Hex(0x3F8F4A);
    b.bottom = Color::Hex(0x3A3A40);
    b.accent = Color::Hex(0xF0E6C8);
    b.gearColor = Color::Hex(0xD63A2F);
    return b;
}
Build Brute() {  // enemy kind 1
    Build b;
    b.width = 1.3f;
    b.legLength = 0.24f;
    b.torsoLength = 0.3f;
    b.shoulder = 0.13f;
    b.waist = 0.1f;
    b.belly = 0.04f;
    b.limb = 0.047f;
    b.head = 0.085f;
    b.gear = Headgear::Helmet;
    b.shield = true;
    b.skin = Color::Hex(0xB97A56);
    b.top = Color::Hex(0x6B4226);
    b.bottom = Color::Hex(0x4A4F5A);
    b.accent = Color::Hex(0x3A2414);
    b.gearColor = Color::Hex(0x8A8F98);
    return b;
}
Build Thrower() {  // enemy kind 2
    Build b;
    b.width = 1.0f;
    b.legLength = 0.32f;
    b.torsoLength = 0.31f;
    b.shoulder = 0.1f;
    b.waist = 0.075f;
    b.limb = 0.035f;
    b.head = 0.075f;
    b.coat = true;
    b.gear = Headgear::Hood;
    b.skin = Color::Hex(0xD9A47A);
    b.top = Color::Hex(0x3B3F6B);
    b.bottom = Color::Hex(0x2A2D4F);
    b.accent = Color::Hex(0xC08A2E);
    b.gearColor = Color::Hex(0x4A4F86);
    return b;
}
Build Brawler() {  // boss 0: huge and masked
    Build b;
    b.width = 1.6f;
    b.legLength = 0.25f;
    b.torsoLength = 0.36f;
    b.shoulder = 0.14f;
    b.waist = 0.12f;
    b.belly = 0.07f;
    b.limb = 0.055f;
    b.head = 0.085f;
    b.gear = Headgear::Mask;
    b.skin = Color::Hex(0x8C5A3C);
    b.top = Color::Hex(0xA3895F);
    b.bottom = Color::Hex(0x3D2F25);
    b.accent = Color::Hex(0x7D838C);
    b.gearColor = Color::Hex(0x2A1D14);
    return b;
}
Build BladeMaster() {  // boss 1: horned, in a long coat
    Build b;
    b.width = 1.25f;
    b.legLength = 0.33f;
    b.torsoLength = 0.33f;
    b.shoulder = 0.12f;
    b.waist = 0.085f;
    b.limb = 0.04f;
    b.head = 0.08f;
    b.coat = true;
    b.gear = Headgear::Horns;
    b.skin = Color::Hex(0xC9A27E);
    b.top = Color::Hex(0x2B1A3A);
    b.bottom = Color::Hex(0x1E1229);
    b.accent = Color::Hex(0xB02A2A);
    b.gearColor = Color::Hex(0x3A2A5A);
    return b;
}

// The fighter in one of its skeleton's skins (assets/Skeletons/Fighter.json), for the skin cards.
Build FighterIn(Color top, Color bottom, Color accent, Color skin, Headgear gear, Color gearColor) {
    Build b = Fighter();
    b.top = top;
    b.bottom = bottom;
    b.accent = accent;
    b.skin = skin;
    b.gear = gear;
    b.gearColor = gearColor;
    return b;
}

void HeadOnly(ArtPen pen, const Build& b) {
    InkedFigure f;
    Head(f, {0, 0}, 0.3f, b);
    ArtDrawing head;
    ArtPen raw(head);
    f.Paint(raw, Ink, 0.03f);
    auto [lo, hi] = head.Bounds();
    float scale = 0.96f / std::max(hi.x - lo.x, hi.y - lo.y);
    pen.Place(head, Affine2::TRS((lo + hi) * -0.5f * scale, 0, {scale, scale}));
}

// Neutral parts in light greys: a skeleton's skin colour multiplies them into its own palette.
void Parts(ArtCatalog& c) {
    const Color light = Color::Hex(0xF2F2F2), mid = Color::Hex(0xD0D0D0);
    {
        ArtPen p = c.New("part_head");
        p.Circle({0, 0}, 0.48f, Ink);
        p.Circle({0, 0}, 0.42f, light);
        p.Arc({0, 0}, 0.3f, 0.42f, 200, 320, mid);
    }
    {
        ArtPen p = c.New("part_torso");
        p.Poly(ArtGeometry::Offset({{-0.32f, -0.45f}, {0.32f, -0.45f}, {0.42f, 0.4f}, {-0.42f, 0.4f}}, 0.05f), Ink);
        p.Poly({{-0.32f, -0.45f}, {0.32f, -0.45f}, {0.42f, 0.4f}, {-0.42f, 0.4f}}, light);
        p.Poly({{0.1f, -0.45f}, {0.32f, -0.45f}, {0.42f, 0.4f}, {0.2f, 0.4f}}, mid);
    }
    {
        ArtPen p = c.New("part_limb");  // along x: a bone's length stretches it
        p.Capsule({-0.3f, 0}, {0.3f, 0}, 0.2f, Ink);
        p.Capsule({-0.3f, 0}, {0.3f, 0}, 0.15f, light);
        p.Bar({-0.3f, -0.08f}, {0.3f, -0.08f}, 0.06f, mid);
    }
    {
        ArtPen p = c.New("part_hand");
        p.Circle({0, 0}, 0.46f, Ink);
        p.Circle({0, 0}, 0.38f, light);
    }
    {
        ArtPen p = c.New("part_foot");
        p.Poly(ArtOutline::RoundRect({-0.48f, -0.3f}, {0.48f, 0.3f}, 0.25f), Ink);
        p.Poly(ArtOutline::RoundRect({-0.4f, -0.22f}, {0.4f, 0.22f}, 0.18f), mid);
    }
}
}  // namespace

static void AddCharacterArt(ArtCatalog& c) {
    Figure(c.New("fighter"), Fighter());
    Figure(c.New("enemy_0"), Runner());
    Figure(c.New("enemy_1"), Brute());
    Figure(c.New("enemy_2"), Thrower());
    Figure(c.New("boss_0"), Brawler());
    Figure(c.New("boss_1"), BladeMaster());
    const Color fighterSkin = Fighter().skin;
    Figure(c.New("fighter_red"), FighterIn(Color::Hex(0xC9302C), Color::Hex(0x2B2B30), Color::Hex(0xF0C419),
                                           fighterSkin, Headgear::Hair, Red));
    Figure(c.New("fighter_ninja"), FighterIn(Color::Hex(0x23232B), Color::Hex(0x23232B), Color::Hex(0x5A1E7A),
                                             fighterSkin, Headgear::Mask, Color::Hex(0x1B1B22)));
    Figure(c.New("fighter_gold"), FighterIn(Color::Hex(0xF6D36B), Color::Hex(0x7A5A12), Color::Hex(0x3B2A06),
                                            fighterSkin, Headgear::Headband, Color::Hex(0xB8860B)));
    Figure(c.New("fighter_street"), FighterIn(Color::Hex(0x3AA17E), Color::Hex(0x4B4B55), Color::Hex(0x2B2B30),
                                              Color::Hex(0xC68642), Headgear::Headband, Color::Hex(0xE0533D)));
    HeadOnly(c.New("head_fighter"), Fighter());
    HeadOnly(c.New("head_0"), Runner());
    HeadOnly(c.New("head_1"), Brute());
    HeadOnly(c.New("head_2"), Thrower());
    HeadOnly(c.New("head_boss_0"), Brawler());
    HeadOnly(c.New("head_boss_1"), BladeMaster());
    Parts(c);
}

namespace {
static const ArtSourceRegistrar registrar(20, &AddCharacterArt);
}  // namespace
