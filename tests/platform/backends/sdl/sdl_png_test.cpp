/*
 * Saves generated surfaces with SdlPng::WriteRgb, loads them again with SDL_image and compares the
 * colours pixel by pixel. The writer reports through a string, empty on success, and a path that
 * cannot be created must give a non-empty one.
 */
#include "platform/backends/sdl/sdl_png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {
// The pitch is in bytes and may exceed the row's width, so the offset is worked out on a byte
// pointer. The surface must have four bytes per pixel.
std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4);
}
}  // namespace

// What the fast writer saves reads back through an ordinary PNG reader as the very same pixels,
// for odd sizes and every channel's full range.
TEST(SdlPng, SavedPixelsReadBackUnchanged) {
    const std::string file =
        (std::filesystem::path(::testing::TempDir()) / ("sidestrike-png-" + std::to_string(getpid()) + ".png"))
            .string();
    // The 256-pixel width takes x through a byte's whole range.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{256, 19}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The casts wrap at 256: pixel (40, 2) gets red 282 - 256 = 26, green 215 and blue
                // 26 ^ 40 = 50.
                auto* p = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch) + x;
                *p = SDL_MapRGB(s->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(255 - x),
                                static_cast<Uint8>(y * 13 ^ x));
            }
        ASSERT_EQ(SdlPng::WriteRgb(s, file), "");
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
        ASSERT_EQ(back->w, w);
        ASSERT_EQ(back->h, h);
        int differing = 0;
        // The mask drops the unused top byte of XRGB8888, which holds no colour.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += (PixelAt(back, x, y) & 0xffffff) != (PixelAt(s, x, y) & 0xffffff);
        EXPECT_EQ(differing, 0) << w << "x" << h;
        SDL_FreeSurface(back);
        SDL_FreeSurface(loaded);
        SDL_FreeSurface(s);
    }
    std::filesystem::remove(file);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888);
    EXPECT_NE(SdlPng::WriteRgb(s, "/nonexistent-dir/x.png"), "");
    SDL_FreeSurface(s);
}
