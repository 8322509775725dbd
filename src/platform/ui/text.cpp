#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_metrics.h"

namespace {
float globalScale = 1;
// A text already this large (canvas units: a title, a big number) reads without help and keeps its
// size; smaller ones grow up to it at most.
constexpr float LargeText = 72;

bool IsMarkupTag(const std::string& inside) {
    std::string name = inside;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    // Cuts off any value, so "color=red" and "/color" both reduce to "color"; without '=' the
    // whole name stays.
    name = name.substr(0, name.find('='));
    return name == "color" || name == "b" || name == "i" || name == "size";
}
}  // namespace

std::string Text::plainText() const {
    std::string out;
    PlainTextInto(out);
    return out;
}

void Text::PlainTextInto(std::string& out) const {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos && IsMarkupTag(text.substr(i + 1, close - i - 1))) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
}

float Text::GlobalScale() { return globalScale; }
void Text::SetGlobalScale(float scale) { globalScale = scale > 0 ? scale : 1; }

const TextLayout& Text::layout() {
    const Rect box = rectTransform()->rect();
    TextStyle style;
    style.fontSize = std::max(fontSize, std::min(fontSize * globalScale, LargeText));
    style.minFontSize = std::min(minFontSize, fontSize);
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.shrinkToFit = shrinkToFit;
    style.wrap = wrap;
    if (!shrinkToFit && globalScale > 1) {
        // A label sized to its box grows only as far as the box has room.
        style.shrinkToFit = true;
        style.minFontSize = fontSize;
    }
    const bool same = laidOnce_ && laidText_ == text && laidBox_ == box && laidStyle_.fontSize == style.fontSize &&
                      laidStyle_.minFontSize == style.minFontSize && laidStyle_.lineSpacing == style.lineSpacing &&
                      laidStyle_.alignment == style.alignment && laidStyle_.shrinkToFit == style.shrinkToFit &&
                      laidStyle_.wrap == style.wrap;
    if (!same) {
        TextLayout::Make(text, style, box, laid_);
        laidText_ = text;
        laidStyle_ = style;
        laidBox_ = box;
        laidOnce_ = true;
    }
    return laid_;
}

void Text::DrawGraphic(DrawList& list) {
    const Color c = drawnColor();
    if (c.a <= 0 || fontSize <= 0 || text.empty()) return;
    const TextLayout& l = layout();
    if (l.size <= 0) return;
    const Transform& t = transform();
    const float scale = std::fabs(t.lossyScale().y);
    const float size = l.size * scale;
    if (size <= 0) return;
    const int column = static_cast<int>(alignment) % 3;
    // Kept from label to label for their room: every label is drawn every frame.
    static std::string piece;
    auto put = [&](const std::string& s, float x, float y, Color colour, int align) {
        const Vector2 at = t.TransformPoint({x, y, 0});
        if (shadowColor.a > 0) {
            // The shadow fades and shrinks with the label.
            Color sc = shadowColor;
            sc.a *= c.a;
            const float k = size / fontSize;
            list.Text(s, {at.x + shadowOffset.x * k, at.y + shadowOffset.y * k}, size, sc, align);
        }
        list.Text(s, at, size, colour, align);
    };
    for (size_t i = 0; i < l.count; ++i) {
        const TextLine& line = l.lines[i];
        if (line.text.empty()) continue;
        if (line.OneColour()) {
            put(line.text, line.anchorX, line.middle, c, column - 1);
            continue;
        }
        // Each colour from the left edge on, at the width the letters before it take.
        float x = line.left;
        for (const TextRun& run : line.runs) {
            piece.assign(line.text, run.begin, run.end - run.begin);
            Color colour = c;
            if (run.tinted) colour = {run.color.r, run.color.g, run.color.b, run.color.a * c.a};
            put(piece, x, line.middle, colour, -1);
            x += TextMetrics::LineWidth(piece, l.size);
        }
    }
}
