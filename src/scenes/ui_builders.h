#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/ui/text.h"

class RectTransform;

// The plain picture and text the scene files share for their canvases; the UI kit
// (scenes/ui_kit/) builds its widgets on them.
namespace SceneUi {
// The smallest text a player is asked to read: 14-pixel capitals on a 720-pixel-high screen
// (DejaVu Sans Bold's capitals are 0.73 of the size, and the canvas is 1080 units high). Labels are
// made at least this size and shrink to fit their box no further.
inline constexpr float ReadableFontSize = 29;  // canvas units

// A widget called `name` under `parent` showing the art library's `sprite`, tinted.
RectTransform* Img(const std::string& name, RectTransform* parent, const std::string& sprite,
                   Color color = Color::white());
// A text filling its parent's box, at `size` or the readable size if that is larger.
Text* Label(const std::string& name, RectTransform* parent, const std::string& text, float size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
}  // namespace SceneUi
