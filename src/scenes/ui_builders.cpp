/*
 * Both builders create a named child rect, put one drawing component on it and hand back a
 * pointer, so the caller can go on placing or filling it. Nothing is kept here between calls.
 */
#include "scenes/ui_builders.h"

#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace SceneUi {
RectTransform* Img(const std::string& name, RectTransform* parent, const std::string& sprite, Color color) {
    auto* rt = RectTransform::Create(name, parent);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return rt;
}

Text* Label(const std::string& name, RectTransform* parent, const std::string& text, float size, Color color,
            TextAnchor alignment) {
    auto* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    // A size of 20 becomes 29 and, with the shrink limit also at 29, stays there; a size of 50 may
    // shrink as far as 29.
    label->fontSize = size < ReadableFontSize ? ReadableFontSize : size;
    label->minFontSize = ReadableFontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}
}  // namespace SceneUi
