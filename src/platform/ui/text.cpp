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
    return out;
}

void Text::DrawGraphic(DrawList& list) {
    Color c = drawnColor();
    std::string plain = plainText();
    if (plain.empty() || c.a <= 0 || fontSize <= 0) return;
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t nl = plain.find('\n', start);
        lines.push_back(plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    Rect r = rectTransform()->rect();
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    float x = column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.x + r.width;
    float advance = fontSize * lineSpacing;
    float block = (lines.size() - 1) * advance;  // first to last line middle
    float first = row == 0   ? r.y + r.height - fontSize * 0.5f
                  : row == 1 ? r.y + r.height * 0.5f + block * 0.5f
                             : r.y + fontSize * 0.5f + block;
    const Transform& t = transform();
    float size = fontSize * std::fabs(t.lossyScale().y);
    if (size <= 0) return;
    for (size_t i = 0; i < lines.size(); ++i) {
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
