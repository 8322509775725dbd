/*
 * Builds five small vector drawings in the art catalog, each through a pen that catalog.New opens
 * under a name from the header. Coordinates centre on the origin with half a unit to each side,
 * and shapes drawn later are meant to cover earlier ones, so the order of the calls is part of
 * each picture. The registrar at the end hands the function over during static initialisation, so
 * no test has to call it.
 */
#include "platform/render/test_drawings.h"

#include "platform/render/art/art_catalog.h"

namespace {
void AddTestDrawings(ArtCatalog& catalog) {
    {
        ArtPen pen = catalog.New(TestDrawings::Coin);
        pen.Circle({0, 0}, 0.5f, Color(0.55f, 0.4f, 0.05f, 1));
        pen.Circle({0, 0}, 0.42f, Color(1, 0.8f, 0.2f, 1));
        pen.Ring({0, 0}, 0.3f, 0.34f, Color(0.8f, 0.6f, 0.1f, 1));
        pen.Star({0, 0}, 0.22f, 0.1f, 5, Color(1, 0.95f, 0.6f, 1));
    }
    {
        ArtPen pen = catalog.New(TestDrawings::Backdrop);
        pen.Rect({-0.5f, -0.5f}, {0.5f, 0.5f}, Color(0.08f, 0.1f, 0.22f, 1));
        // Stripes start every 0.125 and are 0.06 wide, so gaps remain and the last one, from 0.375
        // to 0.435, stays inside the box. Their tops cycle through -0.1, -0.05 and 0.
        for (int i = 0; i < 8; ++i) {
            const float x = -0.5f + 0.125f * static_cast<float>(i);
            pen.Rect({x, -0.5f}, {x + 0.06f, -0.1f + 0.05f * static_cast<float>(i % 3)}, Color(0.2f, 0.22f, 0.3f, 1));
        }
        pen.Rect({-0.5f, -0.5f}, {0.5f, -0.3f}, Color(0.15f, 0.15f, 0.17f, 1));
        pen.Circle({0.3f, 0.32f}, 0.07f, Color(0.95f, 0.95f, 0.8f, 1));
    }
    {
        ArtPen pen = catalog.New(TestDrawings::Figure);
        const Color ink(0.05f, 0.05f, 0.08f, 1), skin(0.9f, 0.7f, 0.55f, 1), cloth(0.3f, 0.45f, 0.8f, 1);
        pen.Capsule({-0.08f, -0.1f}, {-0.12f, -0.45f}, 0.06f, ink);
        pen.Capsule({0.08f, -0.1f}, {0.12f, -0.45f}, 0.06f, ink);
        // Same end points as the ink limbs but thinner, so a rim of ink stays visible as the
        // outline.
        pen.Capsule({-0.08f, -0.1f}, {-0.12f, -0.45f}, 0.045f, cloth);
        pen.Capsule({0.08f, -0.1f}, {0.12f, -0.45f}, 0.045f, cloth);
        pen.RoundRect({-0.15f, -0.12f}, {0.15f, 0.22f}, 0.05f, ink);
        pen.RoundRect({-0.13f, -0.1f}, {0.13f, 0.2f}, 0.04f, cloth);
        pen.Capsule({-0.13f, 0.18f}, {-0.3f, 0.0f}, 0.04f, skin);
        pen.Capsule({0.13f, 0.18f}, {0.3f, 0.0f}, 0.04f, skin);
        pen.Circle({0, 0.34f}, 0.12f, ink);
        pen.Circle({0, 0.34f}, 0.1f, skin);
        pen.Bar({-0.1f, 0.02f}, {0.1f, 0.02f}, 0.03f, Color(0.6f, 0.35f, 0.1f, 1));
    }
    catalog.New(TestDrawings::Shadow).Ellipse({0, 0}, {0.5f, 0.5f}, Color(0, 0, 0, 0.45f));
    {
        ArtPen pen = catalog.New(TestDrawings::Haze);
        for (int i = 0; i < 4; ++i) {
            const float y = -0.4f + 0.22f * static_cast<float>(i);
            pen.Ellipse({0.1f * static_cast<float>(i % 2) - 0.05f, y}, {0.5f, 0.08f}, Color(0.8f, 0.85f, 0.9f, 0.3f));
        }
    }
}

const ArtSourceRegistrar testDrawings(10, &AddTestDrawings);
}  // namespace
