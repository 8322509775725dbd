#pragma once
#include <string>

#include "platform/ui/graphic.h"

// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label: `text` drawn at `fontSize` in `color`, aligned inside its rectangle. Lines break at '\n'.
// <color=...>...</color> markup is kept in `text` but drawn as plain text. Labels do not block the
// pointer unless raycastTarget is set, so a caption on a button never steals its clicks.
//
//   auto* coins = RectTransform::Create("coinText", bar)->gameObject()->AddComponent<Text>();
//   coins->text = "1,250";
//   coins->fontSize = 48;
//   coins->alignment = TextAnchor::MiddleRight;
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;  // canvas units (line height)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.2f;  // line advance as a multiple of fontSize
    // A copy drawn first, offset, so the letters read on light and dark alike; alpha 0 = none.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{4, -4};  // canvas units at fontSize

    // `text` without markup tags, as it is drawn.
    std::string plainText() const;
    void PlainTextInto(std::string& out) const;  // the same, into a string kept for its room

    void DrawGraphic(DrawList& list) override;
};
