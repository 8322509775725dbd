// The daily gift's pieces: the light burst behind a paid reward, the claimed tick of an achievement
// row, and the clock face of the gift's countdown.
#include <cmath>

#include "art/art_palette.h"
#include "platform/render/art/art_catalog.h"

namespace {
using namespace ArtPalette;

void Sunburst(ArtPen& p) {
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        const float a0 = (i - 0.22f) * 6.2831853f / rays, a1 = (i + 0.22f) * 6.2831853f / rays;
        p.Poly({{0, 0}, {0.5f * std::cos(a0), 0.5f * std::sin(a0)}, {0.5f * std::cos(a1), 0.5f * std::sin(a1)}},
               Alpha(Color::Hex(0xFFF3B0), 0.55f));
    }
    p.Circle({0, 0}, 0.2f, Alpha(Color::Hex(0xFFF3B0), 0.7f), 40);
}

void Tick(ArtPen& p) {
    p.Circle({0, 0}, 0.48f, Ink, 40);
    p.Circle({0, 0}, 0.42f, Green, 40);
    p.Bar({-0.2f, 0.0f}, {-0.05f, -0.16f}, 0.1f, White);
    p.Bar({-0.05f, -0.16f}, {0.22f, 0.18f}, 0.1f, White);
}

void Clock(ArtPen& p) {
    p.Circle({0, 0}, 0.48f, Ink, 40);
    p.Circle({0, 0}, 0.4f, Paper, 40);
    p.Bar({0, 0}, {0, 0.28f}, 0.07f, Ink);
    p.Bar({0, 0}, {0.2f, 0}, 0.07f, Ink);
}

void AddRewardArt(ArtCatalog& c) {
    {
        ArtPen p = c.New("sunburst");
        Sunburst(p);
    }
    {
        ArtPen p = c.New("icon_tick");
        Tick(p);
    }
    {
        ArtPen p = c.New("icon_clock");
        Clock(p);
    }
}

static const ArtSourceRegistrar registrar(55, &AddRewardArt);
}  // namespace
