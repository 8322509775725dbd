#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

// PNG files of what a renderer shows. Returns "" or one line saying why it failed.
namespace SdlScreenshot {
// Reads back the renderer's output (call after drawing, before presenting).
std::string Save(SDL_Renderer* renderer, const std::string& file);
std::string SaveSurface(SDL_Surface* surface, const std::string& file);
}  // namespace SdlScreenshot
