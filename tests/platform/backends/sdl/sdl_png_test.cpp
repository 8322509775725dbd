#include "platform/backends/sdl/sdl_png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4);
}

std::string TempPng(const char* name) {
    return (std::filesystem::path(::testing::TempDir()) / (name + std::to_string(getpid()) + ".png")).string();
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

// The picture is packed a few rows at a time, yet the file holds the very bytes packing all rows
// in one go gives: one picture chunk whose data is the single deflate stream of the whole picture
// (so screenshots stay byte for byte what they were), whatever the source layout and whether the
// height is a whole number of strips or not.
TEST(SdlPng, PackedInStripsLikeOneWholeStream) {
    const std::string file = TempPng("sidestrike-png-strips-");
    for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
        for (auto [w, h] : {std::pair{33, 31}, std::pair{33, 32}, std::pair{120, 97}, std::pair{300, 64}}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            ASSERT_NE(s, nullptr);
            std::vector<unsigned char> raw;  // what the whole picture packs from: filter byte 0, then RGB
            for (int y = 0; y < h; ++y) {
                raw.push_back(0);
                for (int x = 0; x < w; ++x) {
                    const Uint8 r = static_cast<Uint8>(x * 5 + y * 3), g = static_cast<Uint8>((x ^ y) * 11),
                                b = static_cast<Uint8>(y * y + x);
                    auto* p = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
                    p[x] = SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(x * 17));
                    raw.insert(raw.end(), {r, g, b});
                }
            }
            uLongf size = compressBound(static_cast<uLong>(raw.size()));
            std::vector<unsigned char> whole(size);
            ASSERT_EQ(compress2(whole.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED), Z_OK);
            whole.resize(size);

            ASSERT_EQ(SdlPng::WriteRgb(s, file), "");
            std::ifstream in(file, std::ios::binary);
            std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Signature 8 bytes, the header chunk 25, then the picture chunk: length, "IDAT", data.
            ASSERT_GT(png.size(), 8u + 25u + 8u + whole.size());
            const size_t at = 8 + 25;
            const std::uint32_t length =
                static_cast<std::uint32_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
            EXPECT_EQ(std::string(png.begin() + at + 4, png.begin() + at + 8), "IDAT");
            ASSERT_EQ(length, whole.size()) << w << "x" << h;
            EXPECT_TRUE(std::equal(whole.begin(), whole.end(), png.begin() + at + 8)) << w << "x" << h;
            uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, static_cast<uInt>(length + 4));
            const size_t c = at + 8 + length;
            EXPECT_EQ(static_cast<std::uint32_t>(png[c]) << 24 | png[c + 1] << 16 | png[c + 2] << 8 | png[c + 3], crc);
            EXPECT_EQ(png.size(), c + 4 + 12);  // and the end chunk closes the file
            SDL_FreeSurface(s);
        }
    std::filesystem::remove(file);
}
