#pragma once
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

// The game's typeface at every pixel size asked for: DejaVu Sans Bold from the system (or a copy
// shipped in assets/Fonts), opened lazily per size. Without any font, texts are skipped after one
// warning line rather than stopping the game. Only the sizes used last stay open: each open size
// holds its own glyph and shaping caches, and texts that grow or shrink ask for a new size every
// frame. A font from Get is valid until the next call.
class SdlFonts {
public:
    static constexpr int MaxPixels = 256;  // larger texts are drawn from this size, scaled up
    static constexpr int OpenLimit = 8;    // sizes kept open; beyond it, the longest unused closes

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    TTF_Font* Get(int pixels);  // nullptr when no font is available
    int LineSkip(int pixels);   // line advance at that size (pixels)
    const std::string& path() const { return path_; }

private:
    struct Open {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    std::map<int, Open> fonts_;
    std::map<int, int> skips_;  // line advance per size, kept when the size closes
    long uses_ = 0;
    std::string path_;
    bool searched_ = false;
};
