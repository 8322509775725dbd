/*
 * Paints a line of text as plain filled rectangles, using a built-in table of five by seven dot
 * patterns. Draw lays a red panel sized to the text, then walks every character's rows and columns
 * and passes each lit dot to Fill, which paints on the renderer if there is one and otherwise on
 * the surface.
 */
#include "platform/backends/sdl/sdl_badge.h"

#include <cstdint>

namespace {
// Five columns by seven rows, a row a byte (the low five bits, the leftmost the highest).
const uint8_t* Glyph(char c) {
    static const uint8_t blank[7] = {0, 0, 0, 0, 0, 0, 0};
    static const struct {
        char c;
        uint8_t rows[7];
    } glyphs[] = {
        {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
        {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
        {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
        {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}}, {'N', {17, 25, 21, 19, 17, 17, 17}},
        {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
        {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
        {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'X', {17, 17, 10, 4, 10, 17, 17}},  {'1', {4, 12, 4, 4, 4, 4, 14}},
        {'2', {14, 17, 1, 2, 4, 8, 31}},     {'4', {2, 6, 10, 18, 31, 2, 2}},     {'x', {0, 0, 17, 10, 4, 10, 17}},
        {'|', {27, 27, 27, 27, 27, 27, 27}},
    };
    // The match is exact: 'x' and 'X' are separate glyphs, and a character without an entry, such
    // as 'a', comes out blank but still takes up its cell.
    for (const auto& g : glyphs)
        if (g.c == c) return g.rows;
    return blank;
}

void Fill(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, red, green, blue, 255);
        SDL_RenderFillRect(renderer, &r);
    } else if (surface) {
        SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, red, green, blue));
    }
}
}  // namespace

void SdlBadge::Draw(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& text, int x, int y, int scale) {
    const int pad = 3 * scale, advance = 6 * scale;
    // A character advances six dots, five of glyph and one of gap, and the gap after the last one
    // is taken off. At scale 2, "2x" gives 24 + 12 - 2 = 34 pixels across and 14 + 12 = 26 down.
    const SDL_Rect back{x, y, static_cast<int>(text.size()) * advance + 2 * pad - scale, 7 * scale + 2 * pad};
    Fill(renderer, surface, back, 190, 30, 45);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = Glyph(text[i]);
        // The mask starts at 16 for the leftmost column, so a row of 17 (binary 10001) lights
        // columns 0 and 4.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (16 >> col))
                    Fill(renderer, surface,
                         {x + pad + static_cast<int>(i) * advance + col * scale, y + pad + row * scale, scale, scale},
                         255, 255, 255);
    }
}
