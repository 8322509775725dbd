#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/soft/pixel_image.h"

// A picture in memory for the soft renderer's tests, its pixels owned here (a copy owns its own).
struct SoftTestPicture {
    std::vector<std::uint32_t> store;
    PixelImage image;

    SoftTestPicture(int w, int h) : store(static_cast<size_t>(w) * static_cast<size_t>(h)) {
        image.width = w;
        image.height = h;
        image.pitch = w * 4;
        image.pixels = store.data();
    }
    // Random pixels, top bytes and all.
    SoftTestPicture(int w, int h, std::mt19937& rng) : SoftTestPicture(w, h) {
        for (std::uint32_t& p : store) p = rng();
    }
    SoftTestPicture(const SoftTestPicture& o) : store(o.store), image(o.image) { image.pixels = store.data(); }
    SoftTestPicture& operator=(const SoftTestPicture&) = delete;

    std::uint32_t At(int x, int y) const {
        return store[static_cast<size_t>(y) * static_cast<size_t>(image.width) + x];
    }
};
