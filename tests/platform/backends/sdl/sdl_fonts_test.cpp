#include "platform/backends/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// The pixels of one white text at a size, as the fonts give it now.
std::vector<unsigned char> Rendered(SdlFonts& fonts, int px) {
    TTF_Font* f = fonts.Get(px);
    if (!f) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Wave 12 - 1,250", SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    std::vector<unsigned char> out;
    out.push_back(static_cast<unsigned char>(s->w));
    out.push_back(static_cast<unsigned char>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

// Texts that change size ask for many sizes; only the last few stay open, and a size closed and
// opened again measures and draws exactly as it did, while one kept in use is never closed.
TEST(SdlFonts, SizesClosedAndOpenedAgainDrawTheSame) {
    SdlFonts fonts;
    if (!fonts.Get(24)) GTEST_SKIP() << "no font installed";
    const std::vector<unsigned char> first = Rendered(fonts, 24);
    const int skip = fonts.LineSkip(24);
    ASSERT_FALSE(first.empty());
    TTF_Font* steady = fonts.Get(40);
    for (int px = 50; px < 50 + 3 * SdlFonts::OpenLimit; ++px) {
        ASSERT_NE(fonts.Get(px), nullptr) << px;
        EXPECT_EQ(fonts.Get(40), steady) << "a size used all along stays open";
    }
    EXPECT_EQ(fonts.LineSkip(24), skip);
    EXPECT_EQ(Rendered(fonts, 24), first);
    for (int px : {300, 1000}) EXPECT_EQ(fonts.Get(px), fonts.Get(SdlFonts::MaxPixels)) << px;
}
