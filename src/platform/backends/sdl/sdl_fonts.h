#pragma once
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

// The game's typeface at every pixel size asked for: DejaVu Sans Bold from the system (or a copy
// shipped in assets/Fonts), opened lazily per size. Without any font, texts are skipped after one
// warning line rather than stopping the game.
class SdlFonts {
public:
    static constexpr int MaxPixels = 256;  // larger texts are drawn from this size, scaled up

    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    TTF_Font* Get(int pixels);  // nullptr when no font is available
    int LineSkip(int pixels);   // line advance at that size (pixels)
    const std::string& path() const { return path_; }

private:
    std::map<int, TTF_Font*> fonts_;
    std::string path_;
    bool searched_ = false;
};
