#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/rect.h"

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

// What a label asks of its lines: its size, how the lines stand in the box, and whether it may
// shrink (down to minFontSize) or break its lines at spaces to stay inside the box.
struct TextStyle {
    float fontSize = 36;    // canvas units
    float minFontSize = 0;  // canvas units; shrinking stops here
    float lineSpacing = 1.2f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool shrinkToFit = true;
    bool wrap = false;
};

// One stretch of a drawn line in one colour: `tinted` stretches came from a <color=…> tag and are
// drawn in `color` (with the label's alpha), the rest in the label's own colour.
struct TextRun {
    size_t begin = 0, end = 0;  // bytes of the line's text
    bool tinted = false;
    Color color{};
};

// A line as drawn: its text without markup, its colour stretches and where it stands in the
// label's own rectangle (pivot origin, canvas units before the object's scale).
struct TextLine {
    std::string text;
    std::vector<TextRun> runs;
    float width = 0;   // canvas units at the laid-out size
    float left = 0;    // the line's left edge
    float middle = 0;  // the line's vertical middle, where the renderer centres it
    // The x the renderer is handed for this line with the label's own alignment.
    float anchorX = 0;

    bool OneColour() const { return runs.size() <= 1 && (runs.empty() || !runs[0].tinted); }
};

// A label's text laid out in its box: the size it is drawn at after fitting and its lines. The
// layout and the drawing read the same figures, so what a check measures is what is drawn.
struct TextLayout {
    float size = 0;  // canvas units, after fitting
    std::vector<TextLine> lines;
    size_t count = 0;  // lines in use (the vector keeps room for more)

    // Where a line's letters reach, from the descenders (or baseline) to the capitals' top.
    Rect InkOf(const TextLine& line) const;
    // All lines' ink together; an empty rectangle at the box's centre when nothing is drawn.
    Rect Ink() const;

    // Lays out `markup` (<color=…>, <b>, <i> and <size=…> tags are taken out; colours are kept) in
    // `box`. Room already held by `out` is reused.
    static void Make(const std::string& markup, const TextStyle& style, const Rect& box, TextLayout& out);
};

// The colour a <color=…> tag names: a name ("yellow", "red", …) or #RRGGBB / #RRGGBBAA. False when
// it names none.
bool ParseMarkupColor(const std::string& value, Color& out);
