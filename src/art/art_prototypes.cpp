// Pieces of the prototype modes: the cube of the cube runner, white so a tint gives it its colour.
#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;

// A cube seen slightly from above: a lit top, a shaded right face and the front, in one ink outline.
void Cube(ArtPen p) {
    p.RoundRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.08f, Ink);
    p.Poly({{-0.44f, 0.2f}, {-0.24f, 0.44f}, {0.44f, 0.44f}, {0.24f, 0.2f}}, Shade(White, 0.97f));
    p.Poly({{0.24f, 0.2f}, {0.44f, 0.44f}, {0.44f, -0.24f}, {0.24f, -0.44f}}, Shade(White, 0.62f));
    p.Rect({-0.44f, -0.44f}, {0.24f, 0.2f}, Shade(White, 0.82f));
    p.Rect({-0.38f, 0.08f}, {0.18f, 0.14f}, Alpha(White, 0.5f));  // the front's upper sheen
}

void AddPrototypeArt(ArtCatalog& c) { Cube(c.New("cube")); }

const ArtSourceRegistrar registrar(40, &AddPrototypeArt);
}  // namespace
