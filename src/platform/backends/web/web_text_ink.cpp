#include "platform/backends/web/web_text_ink.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backends/web/web_page.h"

namespace {
// DejaVu Sans Bold's height and line advance, as a share of its pixel size: texts keep the
// desktop's block height whichever face the browser ends up using.
constexpr float LineShare = 1.164f;
}  // namespace

bool WebTextInk::Render(const std::string& line, int pixels, TextImage& out) {
    int w = 0, h = 0;
    std::uint8_t* alpha = sidestrike_page_text(line.c_str(), pixels, &w, &h);
    if (!alpha) return false;
    out.width = w;
    out.height = h;
    out.alpha.assign(alpha, alpha + static_cast<size_t>(w) * static_cast<size_t>(h));
    std::free(alpha);
    return w > 0 && h > 0;
}

int WebTextInk::LineSkip(int pixels) { return static_cast<int>(std::lround(pixels * LineShare)); }
