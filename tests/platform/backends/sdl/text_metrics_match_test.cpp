// The engine's text metrics are the font's own: the width the layout works out for a line is the
// width SDL_ttf draws it at, within the rounding of glyph advances to whole pixels.
#include "platform/ui/text_metrics.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/backends/sdl/sdl_fonts.h"

TEST(TextMetricsMatchTheFont, LineWidthsAreTheRenderersWithinHalfAPixelAGlyph) {
    SdlFonts fonts;
    const std::string lines[] = {"ADVENTURE",
                                 "ENDLESS",
                                 "Heavy chops that shake the street.",
                                 "COMBO x2  +200",
                                 "(Requip level 22 to unlock)",
                                 "Knock out 57/2000 enemies",
                                 "25,000",
                                 "IN STOCK"};
    for (int px : {20, 29, 44, 64, 96}) {
        TTF_Font* font = fonts.Get(px);
        if (!font) GTEST_SKIP() << "no font on this machine";
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
            const float ours = TextMetrics::LineWidth(line, static_cast<float>(px));
            EXPECT_NEAR(ours, static_cast<float>(w), 0.5f * static_cast<float>(line.size()) + 2)
                << line << " at " << px << " px";
            EXPECT_NEAR(ours, static_cast<float>(w), 0.04f * static_cast<float>(w) + 2)
                << line << " at " << px << " px";
        }
        // Capitals reach the share of the size the layout puts them at.
        int minx, maxx, miny, maxy, advance;
        ASSERT_EQ(TTF_GlyphMetrics(font, 'H', &minx, &maxx, &miny, &maxy, &advance), 0);
        EXPECT_NEAR(static_cast<float>(maxy), TextMetrics::CapHeight * static_cast<float>(px), 1.5f) << px;
    }
}
