#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

// A label: `text` drawn at `fontSize` in `color`, aligned inside its rectangle. Lines break at '\n',
// and with `wrap` also at spaces where a line would pass the box. A text that would leave its box
// is drawn smaller, down to `minFontSize` (unless shrinkToFit is off). <color=...>...</color> markup
// is drawn in the colour it names (a name or #RRGGBB); <b>, <i> and <size=...> are taken out.
// Labels do not block the pointer unless raycastTarget is set, so a caption on a button never
// steals its clicks.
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
    bool shrinkToFit = true;   // a text that would leave its box is drawn smaller
    float minFontSize = 0;     // canvas units: shrinking stops here
    bool wrap = false;         // long lines break at spaces to stay inside the box's width
    // A copy drawn first, offset, so the letters read on light and dark alike; alpha 0 = none.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{4, -4};  // canvas units at fontSize

    // `text` without markup tags, as it is drawn.
    std::string plainText() const;
    void PlainTextInto(std::string& out) const;  // the same, into a string kept for its room

    // The lines as they are drawn in the rectangle as it is now: the size after fitting and where
    // each line stands (the rectangle's own space). Worked out again only when something it is
    // made from changed.
    const TextLayout& layout();

    void DrawGraphic(DrawList& list) override;

    // The player's text size (1, 1.25 or 1.5): every label asks for fontSize times this (but no
    // more than a title's size, 72 canvas units, unless it is larger already) before it is fitted,
    // so a label that would then leave its box shrinks back, never below its own size.
    static float GlobalScale();
    static void SetGlobalScale(float scale);

private:
    TextLayout laid_;
    // What laid_ was made from.
    std::string laidText_;
    TextStyle laidStyle_;
    Rect laidBox_;
    bool laidOnce_ = false;
};
