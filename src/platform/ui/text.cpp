#include "platform/ui/text.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace {
bool IsMarkupTag(const std::string& inside) {
    std::string name = inside;
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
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

void Text::DrawGraphic(DrawList& list) {
    Color c = drawnColor();
    // Kept from label to label for their room: every label is drawn every frame.
    static std::string plain;
    static std::vector<std::string> lineBuffers;
    PlainTextInto(plain);
    if (plain.empty() || c.a <= 0 || fontSize <= 0) return;
    size_t count = 0;
    for (size_t start = 0;;) {
        size_t nl = plain.find('\n', start);
        if (count == lineBuffers.size()) lineBuffers.emplace_back();
        lineBuffers[count++].assign(plain, start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const std::string* lines = lineBuffers.data();
    Rect r = rectTransform()->rect();
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    float x = column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.x + r.width;
    float advance = fontSize * lineSpacing;
    float block = (count - 1) * advance;  // first to last line middle
    float first = row == 0   ? r.y + r.height - fontSize * 0.5f
                  : row == 1 ? r.y + r.height * 0.5f + block * 0.5f
                             : r.y + fontSize * 0.5f + block;
    const Transform& t = transform();
    float size = fontSize * std::fabs(t.lossyScale().y);
    if (size <= 0) return;
    for (size_t i = 0; i < count; ++i) {
        if (lines[i].empty()) continue;
        Vector2 at = t.TransformPoint({x, first - advance * static_cast<float>(i), 0});
        if (shadowColor.a > 0) {
            // The shadow fades and shrinks with the label.
            Color sc = shadowColor;
            sc.a *= c.a;
            const float k = size / fontSize;
            list.Text(lines[i], {at.x + shadowOffset.x * k, at.y + shadowOffset.y * k}, size, sc, column - 1);
        }
        list.Text(lines[i], at, size, c, column - 1);
    }
}
