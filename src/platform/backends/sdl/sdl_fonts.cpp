/*
 * Finds one font file on the first request and opens it again for each pixel size. Get clamps the
 * size, then serves it from the open sizes or opens it, using a rising counter to pick which one
 * to close. LineSkip asks Get for a size it has no figure for and afterwards answers from its own
 * table, so measuring does not change which sizes stay open.
 */
#include "platform/backends/sdl/sdl_fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/app/resources.h"
#include "platform/base/log.h"
#include "platform/base/math.h"

SdlFonts::SdlFonts() {
    if (!TTF_WasInit()) TTF_Init();
}

SdlFonts::~SdlFonts() {
    for (auto& [px, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

TTF_Font* SdlFonts::Get(int px) {
    if (!searched_) {
        searched_ = true;
        std::vector<std::string> candidates = {
            Resources::Root() + "/Fonts/DejaVuSans-Bold.ttf",  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        };
        std::error_code ec;
        for (const auto& p : candidates)
            if (std::filesystem::is_regular_file(p, ec)) {
                path_ = p;
                break;
            }
        if (path_.empty())
            Log::Warning("no font found (install fonts-dejavu-core); texts are not drawn", Log::ForPerson);
    }
    if (path_.empty()) return nullptr;
    px = Mathf::Clamp(px, 4, MaxPixels);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    // Room is made before opening, so the map never holds more than OpenLimit entries.
    if (static_cast<int>(fonts_.size()) >= OpenLimit) {
        auto oldest = fonts_.begin();
        for (auto i = fonts_.begin(); i != fonts_.end(); ++i)
            if (i->second.lastUsed < oldest->second.lastUsed) oldest = i;
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so that size is not tried again until its entry is
    // evicted.
    fonts_[px] = {f, ++uses_};
    return f;
}

int SdlFonts::LineSkip(int px) {
    // Asked for every text of every frame, cached or not: answered without opening the size again.
    const int size = std::min(px, MaxPixels);
    auto it = skips_.find(size);
    if (it == skips_.end()) {
        TTF_Font* f = Get(size);
        if (!f) return px;
        it = skips_.emplace(size, TTF_FontLineSkip(f)).first;
    }
    const int skip = it->second;
    // Above the limit the advance grows in proportion: if size 256 advances 300, size 512 gives
    // 300 * 512 / 256 = 600.
    return px > MaxPixels ? skip * px / MaxPixels : skip;
}
