// Weapons, each drawn twice: "held_<ID>" lies along +x with the grip at the left edge's centre (a
// hand bone places it), and "weapon_<ID>" is the same weapon tilted for shop and slot icons.
// IDs follow the weapon records: "0" is the default baton.
#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;
namespace O = ArtOutline;

void Baton(ArtPen& p) {
    // The default weapon: a street baton with a taped grip and a side handle.
    InkedFigure f;
    f.Add(O::RoundRect({-0.47f, -0.05f}, {-0.15f, 0.05f}, 0.04f), Color::Hex(0x2B2D42));  // grip
    f.Add(O::RoundRect({-0.16f, -0.065f}, {0.46f, 0.065f}, 0.06f), Color::Hex(0x3D405B));
    f.Add(O::Bar({-0.22f, 0.04f}, {-0.22f, 0.2f}, 0.035f), Color::Hex(0x2B2D42));  // side handle
    for (int i = 0; i < 3; ++i) {
        float x = -0.42f + 0.09f * i;
        f.Detail(O::Bar({x, -0.045f}, {x + 0.03f, 0.045f}, 0.012f), Color::Hex(0x8D99AE));
    }
    f.Detail(O::Bar({-0.1f, 0.03f}, {0.4f, 0.03f}, 0.015f), Color::Hex(0x8D99AE));  // highlight
    f.Paint(p, Ink, 0.02f);
}

void Knife(ArtPen& p) {
    InkedFigure f;
    f.Add(O::RoundRect({-0.47f, -0.06f}, {-0.1f, 0.06f}, 0.05f), Color::Hex(0x4A3728));
    f.Add(O::Rect({-0.12f, -0.1f}, {-0.07f, 0.1f}), SteelDark);
    f.Add({{-0.07f, -0.05f}, {0.28f, -0.05f}, {0.45f, 0.03f}, {0.3f, 0.08f}, {-0.07f, 0.08f}}, Steel);
    f.Detail(O::Bar({-0.05f, 0.045f}, {0.3f, 0.045f}, 0.02f), White);
    f.Paint(p, Ink, 0.02f);
}

void Spear(ArtPen& p) {
    InkedFigure f;
    f.Add(O::Bar({-0.47f, 0}, {0.22f, 0}, 0.05f), Wood);
    f.Add({{0.22f, -0.02f}, {0.25f, -0.07f}, {0.45f, 0}, {0.25f, 0.07f}, {0.22f, 0.02f}}, Steel);
    f.Add({{0.2f, 0.02f}, {0.14f, 0.1f}, {0.1f, 0.08f}, {0.17f, 0.0f}, {0.1f, -0.08f}, {0.14f, -0.1f}, {0.2f, -0.02f}},
          Red);
    f.Detail(O::Bar({0.26f, 0}, {0.44f, 0}, 0.015f), White);
    f.Paint(p, Ink, 0.015f);
}

void Blade(ArtPen& p) {  // a straight double-edged sword
    InkedFigure f;
    f.Add(O::Ellipse({-0.44f, 0}, {0.03f, 0.04f}, 12), Gold);
    f.Add(O::RoundRect({-0.44f, -0.035f}, {-0.24f, 0.035f}, 0.02f), Color::Hex(0x5C4033));
    f.Add(O::RoundRect({-0.26f, -0.13f}, {-0.2f, 0.13f}, 0.02f), Gold);
    f.Add({{-0.2f, -0.05f}, {0.38f, -0.05f}, {0.47f, 0}, {0.38f, 0.05f}, {-0.2f, 0.05f}}, Steel);
    f.Detail(O::Bar({-0.18f, 0}, {0.38f, 0}, 0.015f), SteelDark);
    f.Paint(p, Ink, 0.015f);
}

void Axe(ArtPen& p) {
    InkedFigure f;
    f.Add(O::Bar({-0.47f, 0}, {0.4f, 0}, 0.06f), Wood);
    // The head: a bearded blade below the haft and a short spike above.
    f.Add({{0.18f, 0.03f},
           {0.36f, 0.03f},
           {0.4f, -0.08f},
           {0.43f, -0.3f},
           {0.3f, -0.26f},
           {0.22f, -0.1f},
           {0.18f, -0.03f}},
          Steel);
    f.Add({{0.24f, 0.03f}, {0.34f, 0.03f}, {0.29f, 0.16f}}, SteelDark);
    f.Detail(O::Bar({0.39f, -0.09f}, {0.42f, -0.27f}, 0.02f), White);
    f.Paint(p, Ink, 0.02f);
}

void Katana(ArtPen& p) {
    InkedFigure f;
    f.Add(O::RoundRect({-0.47f, -0.035f}, {-0.2f, 0.035f}, 0.03f), Color::Hex(0x1B1B2F));
    f.Add(O::Ellipse({-0.19f, 0}, {0.025f, 0.08f}, 16), Gold);
    // A long blade with a gentle upward curve toward the tip.
    std::vector<Vector2> blade;
    for (int i = 0; i <= 8; ++i) {
        float t = i / 8.0f, x = -0.17f + 0.62f * t, y = 0.06f * t * t;
        blade.push_back({x, y - 0.028f});
    }
    blade.push_back({0.47f, 0.085f});
    for (int i = 8; i >= 0; --i) {
        float t = i / 8.0f, x = -0.17f + 0.6f * t, y = 0.06f * t * t;
        blade.push_back({x, y + 0.03f});
    }
    f.Add(blade, Steel);
    for (int i = 0; i < 3; ++i) {
        float x = -0.44f + 0.07f * i;
        f.Detail({{x, -0.035f}, {x + 0.035f, 0.035f}, {x + 0.05f, 0.035f}, {x + 0.015f, -0.035f}},
                 Color::Hex(0xE63946));
    }
    f.Paint(p, Ink, 0.015f);
}

void Both(ArtCatalog& c, const std::string& id, void (*draw)(ArtPen&), float tilt = 45) {
    ArtPen held = c.New("held_" + id);
    draw(held);
    // Tilted (long weapons along the diagonal), then centred and grown until it touches the box's margin.
    ArtDrawing tilted;
    ArtPen(tilted).Place(c.Get("held_" + id), Affine2::TRS({0, 0}, tilt, {1, 1}));
    auto [lo, hi] = tilted.Bounds();
    float scale = 0.94f / std::max(hi.x - lo.x, hi.y - lo.y);
    Vector2 mid = (lo + hi) * 0.5f;
    c.New("weapon_" + id).Place(tilted, Affine2::TRS(mid * -scale, 0, {scale, scale}));
}
}  // namespace

static void AddWeaponArt(ArtCatalog& c) {
    Both(c, "0", &Baton);
    Both(c, "Knife", &Knife);
    Both(c, "Spear", &Spear);
    Both(c, "Blade", &Blade);
    Both(c, "Axe", &Axe);
    Both(c, "Katana", &Katana);
}

namespace {
static const ArtSourceRegistrar registrar(30, &AddWeaponArt);
}  // namespace
