#include "platform/backends/sdl/sdl_text_ink.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

bool SdlTextInk::Render(const std::string& line, int pixels, TextImage& out) {
    TTF_Font* font = fonts_.Get(pixels);
    if (!font) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.alpha.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
    }
    SDL_FreeSurface(s);
    return true;
}

void SdlTextInk::Blit(const TextImage& text, SoftColour colour, SoftRect dst, const PixelImage& target) {
    if (!target_ || target.pixels != target_->pixels) return TextInk::Blit(text, colour, dst, target);
    if (text.width <= 0 || text.height <= 0) return;
    // A text drawn at its own size goes a band of rows at a time: SDL blends each pixel on its own,
    // so the pixels are the same, and the white copy stays small however large the text. A scaled
    // one samples across rows, so it goes whole.
    const bool scaled = dst.w != text.width || dst.h != text.height;
    const int rows = scaled ? text.height : std::max(1, BandPixels / text.width);
    for (int top = 0; top < text.height; top += rows) {
        const int count = std::min(rows, text.height - top);
        // SDL_ttf's blended texts are white wherever they have coverage, so the coverage alone
        // gives the very surface it made back.
        glyphs_.resize(static_cast<size_t>(text.width) * static_cast<size_t>(count));
        const std::uint8_t* alpha = text.alpha.data() + static_cast<size_t>(top) * static_cast<size_t>(text.width);
        for (size_t i = 0; i < glyphs_.size(); ++i) glyphs_[i] = (Uint32{alpha[i]} << 24) | 0xffffff;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(glyphs_.data(), text.width, count, 32, text.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(s, colour.r, colour.g, colour.b);
        SDL_SetSurfaceAlphaMod(s, colour.a);
        SDL_Rect r{dst.x, dst.y + top, dst.w, scaled ? dst.h : count};
        if (scaled)
            SDL_BlitScaled(s, nullptr, target_, &r);
        else
            SDL_BlitSurface(s, nullptr, target_, &r);
        SDL_FreeSurface(s);
    }
}
