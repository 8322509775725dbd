// Texts blitted by SDL's own blitter: a tall text goes a band of rows at a time and must give the
// pixels of the whole text blitted at once, as the desktop's pictures always had them.
#include "platform/backends/sdl/sdl_text_ink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {
// Random pixels in a 32-bit surface of SDL's.
SDL_Surface* NoisySurface(int w, int h, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = rng();
    }
    return s;
}

PixelImage InkTarget(SDL_Surface* s) {
    PixelImage image;
    image.pixels = static_cast<std::uint32_t*>(s->pixels);
    image.width = s->w;
    image.height = s->h;
    image.pitch = s->pitch;
    return image;
}

// The text as one white surface, blitted whole.
void BlitWhole(const TextImage& text, SoftColour colour, SDL_Rect r, SDL_Surface* target) {
    std::vector<std::uint32_t> white(text.alpha.size());
    for (size_t i = 0; i < white.size(); ++i) white[i] = (std::uint32_t{text.alpha[i]} << 24) | 0xffffff;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(white.data(), text.width, text.height, 32, text.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s, colour.r, colour.g, colour.b);
    SDL_SetSurfaceAlphaMod(s, colour.a);
    SDL_BlitSurface(s, nullptr, target, &r);
    SDL_FreeSurface(s);
}
}  // namespace

TEST(SdlTextInk, ATallTextBlittedABandAtATimeGivesThePixelsOfTheWholeText) {
    std::mt19937 rng(5);
    TextImage text;
    text.width = 150;
    text.height = 400;  // several bands of SdlTextInk::BandPixels
    for (int i = 0; i < text.width * text.height; ++i) text.alpha.push_back(static_cast<std::uint8_t>(rng()));
    // Inside, over the bottom edge, and over the top-left corner of a clip rectangle.
    for (const SDL_Rect at : {SDL_Rect{20, 30, 150, 400}, SDL_Rect{90, 250, 150, 400}, SDL_Rect{-40, -70, 150, 400}}) {
        std::mt19937 noise(9);
        SDL_Surface* mine = NoisySurface(300, 500, noise);
        noise.seed(9);
        SDL_Surface* whole = NoisySurface(300, 500, noise);
        if (at.x < 0) {
            const SDL_Rect clip{10, 20, 200, 300};
            SDL_SetClipRect(mine, &clip);
            SDL_SetClipRect(whole, &clip);
        }
        const SoftColour colour{200, 120, 40, 180};
        SdlTextInk ink(mine);
        ink.Blit(text, colour, {at.x, at.y, at.w, at.h}, InkTarget(mine));
        BlitWhole(text, colour, at, whole);
        int differing = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 300; ++x)
                differing += static_cast<const std::uint32_t*>(mine->pixels)[y * 300 + x] !=
                             static_cast<const std::uint32_t*>(whole->pixels)[y * 300 + x];
        EXPECT_EQ(differing, 0) << at.x << "," << at.y;
        SDL_FreeSurface(mine);
        SDL_FreeSurface(whole);
    }
}
