#pragma once
#include <cstdint>
#include <vector>

#include "platform/backends/sdl/sdl_fonts.h"
#include "platform/render/soft/text_ink.h"

struct SDL_Surface;

// Texts for the soft renderer from SDL_ttf, blitted into the surface the picture lives in by SDL's
// own blitter, so the desktop's offscreen pictures keep the pixels SDL has always given them.
class SdlTextInk : public TextInk {
public:
    explicit SdlTextInk(SDL_Surface* target) : target_(target) {}

    bool Render(const std::string& line, int pixels, TextImage& out) override;
    int LineSkip(int pixels) override { return fonts_.LineSkip(pixels); }
    int MaxPixels() const override { return SdlFonts::MaxPixels; }
    void Blit(const TextImage& text, SoftColour colour, SoftRect dst, const PixelImage& target) override;

    // Pixels of a text turned into SDL's form at once, at most (unless one row is wider).
    static constexpr int BandPixels = 1 << 14;

private:
    SdlFonts fonts_;
    SDL_Surface* target_;
    std::vector<std::uint32_t> glyphs_;  // scratch: a text as the white surface SDL_ttf gave
};
