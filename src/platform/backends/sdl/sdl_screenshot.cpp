/*
 * Saves a surface, or a renderer's output read back into a temporary surface, as a PNG. Both ways
 * end in SaveSurface, and each error names the file.
 */
#include "platform/backends/sdl/sdl_screenshot.h"

#include <SDL.h>

#include <filesystem>

#include "platform/backends/sdl/sdl_png.h"

std::string SdlScreenshot::SaveSurface(SDL_Surface* surface, const std::string& file) {
    if (!surface) return "screenshot " + file + ": nothing drawn";
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    // With an error code this does not throw; a directory that could not be made shows up as
    // WriteRgb failing to open the file.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (std::string why = SdlPng::WriteRgb(surface, file); !why.empty()) return "screenshot " + file + ": " + why;
    return "";
}

std::string SdlScreenshot::Save(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return "screenshot " + file + ": " + SDL_GetError();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return "screenshot " + file + ": " + SDL_GetError();
    std::string why;
    // Format and pitch must match the surface created above, since the pixels are written straight
    // into it.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
        why = "screenshot " + file + ": " + SDL_GetError();
    else
        why = SaveSurface(s, file);
    SDL_FreeSurface(s);
    return why;
}
