#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/ui/text.h"

class RectTransform;

// The plain picture and text the scene files share for their canvases; the UI kit
// (scenes/ui_kit/) builds its widgets on them.
namespace SceneUi {
// A widget called `name` under `parent` showing the art library's `sprite`, tinted.
RectTransform* Img(const std::string& name, RectTransform* parent, const std::string& sprite,
                   Color color = Color::white());
// A text filling its parent's box.
Text* Label(const std::string& name, RectTransform* parent, const std::string& text, float size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
}  // namespace SceneUi
