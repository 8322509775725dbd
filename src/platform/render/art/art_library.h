#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art/art_drawing.h"

// The game's own art: every drawing a Sprite draw command can name (see README.md beside this file
// for the list). Built once on first use; drawings never change afterwards, so pointers stay valid
// for the life of the program.
class ArtLibrary {
public:
    // The drawing called `name`, or nullptr.
    static const ArtDrawing* Find(std::string_view name);
    // Every name, sorted.
    static const std::vector<std::string>& Names();
};
