#pragma once
#include <string>

struct SDL_Surface;

// Writes a surface as an 8-bit RGB PNG, quickly: rows unfiltered and deflated at zlib's fastest
// level. Screenshots of scripted runs are taken by the dozen; the general encoder's filter search
// and stronger compression cost more than the frame they save. Returns "" or why it failed.
namespace SdlPng {
std::string WriteRgb(SDL_Surface* surface, const std::string& file);
}  // namespace SdlPng
