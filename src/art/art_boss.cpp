// The duel's own pieces: the arrow keys once entered (green) or missed (red), and the bosses'
// avatars after their defeat.
#include <string>
#include "art/art_palette.h"

#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;

// A key like the waiting arrows' but in `face` colours, its white arrow turned by `degrees`.
void Key(ArtPen p, Color face, Color lip, float degrees) {
    p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.18f, Ink);
    p.RoundRect({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.14f, face);
    p.RoundRect({-0.45f, -0.45f}, {0.45f, -0.3f}, 0.1f, lip);
    ArtDrawing glyph;
    ArtPen(glyph).Poly(
        {{0, 0.36f}, {0.3f, 0.04f}, {0.12f, 0.04f}, {0.12f, -0.32f}, {-0.12f, -0.32f}, {-0.12f, 0.04f}, {-0.3f, 0.04f}},
        White);
    p.Place(glyph, Affine2::TRS({0, 0}, degrees, {1, 1}));
}

void AddBossArt(ArtCatalog& c) {
    const Color green = Color::Hex(0x2DC653), greenLip = Color::Hex(0x1A7431);
    const Color red = Color::Hex(0xE63946), redLip = Color::Hex(0x8D0801);
    Key(c.New("arrow_left_correct"), green, greenLip, 90);
    Key(c.New("arrow_right_correct"), green, greenLip, 270);
    Key(c.New("arrow_left_fail"), red, redLip, 90);
    Key(c.New("arrow_right_fail"), red, redLip, 270);

    // A defeated boss: its portrait faded to grey and struck through.
    for (const char* name : {"head_boss_0", "head_boss_1"}) {
        ArtPen p = c.New(std::string(name) + "_dead");
        p.Place(c.Get(name), Affine2{}, Color(0.45f, 0.45f, 0.5f, 1));
        p.Bar({-0.36f, -0.36f}, {0.36f, 0.36f}, 0.1f, red);
        p.Bar({-0.36f, 0.36f}, {0.36f, -0.36f}, 0.1f, red);
    }
}

// After the characters (20), whose portraits it fades.
static const ArtSourceRegistrar registrar(40, &AddBossArt);
}  // namespace
