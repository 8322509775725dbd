/*
 * Turns marked-up label text into coloured lines placed inside a box. Flatten strips the tags and
 * notes a colour per byte, Break cuts the result into lines at one font size, and Make repeats
 * Break at smaller sizes until the lines fit or it has to stop. Make then places the lines by
 * alignment and may move the whole block back inside the box. The working buffers are static and
 * reused from call to call, so layouts must be made one at a time.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/ui/text_metrics.h"

namespace {
constexpr float Slack = 0.5f;  // canvas units a text may pass its box by (rounding of the drawing)

bool IsKnownTag(const std::string& name) { return name == "color" || name == "b" || name == "i" || name == "size"; }

// The markup taken apart: the text as drawn (with its newlines) and, per byte, which colour of
// `colours` it is in (0: the label's own).
struct Flat {
    std::string text;
    std::vector<unsigned short> colour;
    std::vector<Color> colours;
    // Indices into colours for the open color tags, innermost last. The bottom entry is 0, the
    // label's own colour, and is never popped.
    std::vector<unsigned short> stack;
};

// For example, a<color=red>b</color>c becomes the text abc with colour indices 0, 1, 0. Tags with
// other names, and a '<' with no '>' after it, stay in the text as ordinary characters.
void Flatten(const std::string& markup, Flat& f) {
    f.text.clear();
    f.colour.clear();
    f.colours.assign(1, Color{});
    f.stack.assign(1, 0);
    static std::string tag;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            const size_t close = markup.find('>', i);
            if (close != std::string::npos) {
                tag.assign(markup, i + 1, close - i - 1);
                const bool ending = !tag.empty() && tag[0] == '/';
                const size_t eq = tag.find('=');
                const size_t from = ending ? 1 : 0;
                const std::string name = tag.substr(from, (eq == std::string::npos ? tag.size() : eq) - from);
                if (IsKnownTag(name)) {
                    if (name == "color") {
                        Color c;
                        if (ending) {
                            // A stray closing tag is dropped, which keeps the stack from running
                            // empty; each byte below reads its top.
                            if (f.stack.size() > 1) f.stack.pop_back();
                        } else if (eq != std::string::npos && ParseMarkupColor(tag.substr(eq + 1), c)) {
                            f.colours.push_back(c);
                            f.stack.push_back(static_cast<unsigned short>(f.colours.size() - 1));
                        } else {
                            // Pushed even so, because the closing tag will pop one entry and must
                            // not take an outer colour with it.
                            f.stack.push_back(f.stack.back());  // an unknown colour keeps the one in force
                        }
                    }
                    i = close;
                    continue;
                }
            }
        }
        f.text += markup[i];
        f.colour.push_back(f.stack.back());
    }
}

// Height from the capitals' top on the first line to the lowest ink of the last. Only the last
// line's descenders matter, as those of earlier lines are taken to lie above it.
float InkHeight(const TextLayout& l, const TextStyle& s) {
    if (l.count == 0) return 0;
    const TextLine& last = l.lines[l.count - 1];
    const float down = TextMetrics::HasDescender(last.text) ? TextMetrics::DescenderDown : TextMetrics::BaselineDown;
    return (static_cast<float>(l.count) - 1) * l.size * s.lineSpacing + (TextMetrics::CapTop + down) * l.size;
}

// Lines are reused between layouts to keep their storage, so entries from count onwards are
// leftovers and must not be read. Growing the vector can move the lines, which ends the use of
// references from earlier calls.
TextLine& NextLine(TextLayout& out) {
    if (out.count == out.lines.size()) out.lines.emplace_back();
    return out.lines[out.count++];
}

void AddLine(const Flat& f, size_t begin, size_t end, float size, TextLayout& out) {
    TextLine& line = NextLine(out);
    line.text.assign(f.text, begin, end - begin);
    line.runs.clear();
    for (size_t i = begin; i < end; ++i) {
        const unsigned short c = f.colour[i];
        // A new run starts where the colour index changes: indices 0, 0, 1, 1, 0 give the runs [0,
        // 2), [2, 4) and [4, 5). Offsets count from the start of the line, not of the whole text.
        if (line.runs.empty() || (line.runs.back().tinted ? f.colour[i - 1] != c : c != 0)) {
            TextRun run;
            run.begin = i - begin;
            run.tinted = c != 0;
            run.color = f.colours[c];
            line.runs.push_back(run);
        }
        line.runs.back().end = i - begin + 1;
    }
    line.width = TextMetrics::LineWidth(line.text, size);
}

// The paragraphs of `f` as lines at `size`, broken at spaces to `width` when wrapping.
void Break(const Flat& f, const TextStyle& style, float width, float size, TextLayout& out) {
    out.count = 0;
    out.size = size;
    const char* base = f.text.data();
    // Runs at least once, so an empty text yields one empty line, and a text ending in a newline
    // gets an empty last line.
    for (size_t start = 0;;) {
        size_t nl = f.text.find('\n', start);
        const size_t end = nl == std::string::npos ? f.text.size() : nl;
        if (!style.wrap || TextMetrics::LineWidth(base + start, base + end, size) <= width + Slack) {
            AddLine(f, start, end, size, out);
        } else {
            // Words are added until one passes the width, and the line is then cut at the space
            // before that word. With room for "aa bb", the text "aa bb cc" becomes "aa bb" and
            // "cc", without the space between them. A word too wide by itself has no earlier break
            // and stays whole on its line.
            size_t lineStart = start, lastBreak = std::string::npos;
            // Going up to and including end tests the last word too, though no space follows it.
            for (size_t i = start; i <= end; ++i) {
                if (i < end && f.text[i] != ' ') continue;
                // [lineStart, i) is the line so far with the word that ends at i.
                if (TextMetrics::LineWidth(base + lineStart, base + i, size) > width + Slack &&
                    lastBreak != std::string::npos) {
                    AddLine(f, lineStart, lastBreak, size, out);
                    lineStart = lastBreak + 1;
                }
                lastBreak = i;
            }
            AddLine(f, lineStart, end, size, out);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

float Widest(const TextLayout& l) {
    float w = 0;
    for (size_t i = 0; i < l.count; ++i) w = std::max(w, l.lines[i].width);
    return w;
}
}  // namespace

// Names must match exactly, in lower case, and one pair of matching quotes around the value is
// ignored. The output is written only on success.
bool ParseMarkupColor(const std::string& v, Color& out) {
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named names[] = {{"yellow", 0xFFEB04}, {"red", 0xFF3B30},     {"green", 0x34C759},
                                      {"blue", 0x2F80ED},   {"white", 0xFFFFFF},   {"black", 0x000000},
                                      {"orange", 0xFF9500}, {"grey", 0x808080},    {"gray", 0x808080},
                                      {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF}, {"lime", 0x00FF00}};
    std::string s = v;
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    for (const Named& n : names)
        if (s == n.name) {
            out = Color::Hex(n.rgb);
            return true;
        }
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // strtoul would stop quietly at the first bad character, so each digit is checked beforehand.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    const unsigned long value = std::strtoul(s.c_str() + 1, nullptr, 16);
    // Eight digits end in the alpha: #FF000080 splits into 0xFF0000 and 0x80, which is 128 / 255,
    // about 0.5.
    if (s.size() == 7)
        out = Color::Hex(static_cast<unsigned>(value));
    else
        out = Color::Hex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xFF) / 255.0f);
    return true;
}

Rect TextLayout::InkOf(const TextLine& line) const {
    const float down = TextMetrics::HasDescender(line.text) ? TextMetrics::DescenderDown : TextMetrics::BaselineDown;
    return Rect::MinMax({line.left, line.middle - down * size},
                        {line.left + line.width, line.middle + TextMetrics::CapTop * size});
}

Rect TextLayout::Ink() const {
    bool any = false;
    Rect all;
    for (size_t i = 0; i < count; ++i) {
        // Empty lines have no ink and would stretch the bounds. InkHeight does count them, so the
        // two heights can differ for a text with empty lines at its ends.
        if (lines[i].text.empty()) continue;
        const Rect r = InkOf(lines[i]);
        all = any ? Rect::MinMax(
                        {std::min(all.x, r.x), std::min(all.y, r.y)},
                        {std::max(all.x + all.width, r.x + r.width), std::max(all.y + all.height, r.y + r.height)})
                  : r;
        any = true;
    }
    return all;
}

void TextLayout::Make(const std::string& markup, const TextStyle& style, const Rect& box, TextLayout& out) {
    static Flat flat;
    Flatten(markup, flat);
    float size = style.fontSize;
    Break(flat, style, box.width, size, out);
    // Shrink until the widest line and the lines' ink fit the box, or the smallest size is reached.
    // A line's width and the ink's height grow with the size, so one step suffices without wrapping;
    // wrapped lines break anew at each size.
    for (int step = 0; style.shrinkToFit && step < 24 && size > style.minFontSize; ++step) {
        const float w = Widest(out), h = InkHeight(out, style);
        if (w <= box.width + Slack && h <= box.height + Slack) break;
        // The tighter direction decides. Without wrapping, a 500-wide line at size 40 in a box 400
        // wide gives 0.8, and so size 31.99.
        float k = std::min(w > 0 ? box.width / w : 1.0f, h > 0 ? box.height / h : 1.0f);
        // New breaks change width and height in jumps, so the ratio is only a hint here: each step
        // takes off at least 4 percent, and at most about half. The step limit can end the loop
        // before the text fits.
        if (style.wrap) k = std::clamp(k, 0.5f, 0.96f);
        // Without wrapping, a box of no width and a smallest size of 0 bring the size to 0, which
        // ends the loop; Text draws nothing at that size.
        size = std::max(style.minFontSize, size * std::max(k, 0.0f) - 0.01f);
        if (size <= 0) size = style.minFontSize;
        Break(flat, style, box.width, size, out);
    }
    // Placed as the alignment says; a block whose ink fits the box's height but would pass its top or
    // bottom edge (capitals of an upper line, descenders of a lower one) is moved back in.
    const int a = static_cast<int>(style.alignment);
    const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    const float advance = size * style.lineSpacing;
    const float block = (static_cast<float>(out.count) - 1) * advance;
    // The middle of the first line; block is the distance from there to the middle of the last.
    // Three lines of size 20 with spacing 1.2 in a box from 0 to 100 have an advance of 24 and a
    // block of 48, so the first middle is 90, 74 or 58 for upper, middle or lower.
    float first = row == 0   ? box.y + box.height - size * 0.5f
                  : row == 1 ? box.y + box.height * 0.5f + block * 0.5f
                             : box.y + size * 0.5f + block;
    const float anchorX = column == 0 ? box.x : column == 1 ? box.x + box.width * 0.5f : box.x + box.width;
    for (size_t i = 0; i < out.count; ++i) {
        TextLine& line = out.lines[i];
        line.middle = first - advance * static_cast<float>(i);
        line.anchorX = anchorX;
        // Both positions are kept because Text draws a one-colour line from anchorX with its
        // alignment, but a line of several colours run by run from left.
        line.left = column == 0 ? anchorX : column == 1 ? anchorX - line.width * 0.5f : anchorX - line.width;
    }
    if (out.count == 0) return;
    const Rect ink = out.Ink();
    float shift = 0;
    // Ink from 5 to 33 in a box from 0 to 30 moves down by 3, to 2 and 30. Ink taller than the box
    // is left where it is, since moving it would only push out the other edge.
    if (style.shrinkToFit && ink.height <= box.height + Slack) {
        if (ink.y + ink.height > box.y + box.height + Slack)
            shift = box.y + box.height - (ink.y + ink.height);
        else if (ink.y < box.y - Slack)
            shift = box.y - ink.y;
    }
    if (shift != 0)
        for (size_t i = 0; i < out.count; ++i) out.lines[i].middle += shift;
}
