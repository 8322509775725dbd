#pragma once
#include <SDL.h>

#include <string>

// A small label the window lays over the game's picture (a replay's "REPLAY 2x"): blocky capitals
// and digits of its own, so it needs no font and draws the same through a renderer or onto the
// window's surface. Only A-Z, 0-9, space and a few signs; anything else is a blank.
namespace SdlBadge {
void Draw(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& text, int x, int y, int scale);
}
