#include "platform/render/draw_list.h"

#include <algorithm>

namespace {
// Room a fresh polygon list starts with: a limb's capsule outline, so most never grow.
constexpr size_t PolygonRoom = 20;
// std::string keeps this many characters inside itself; longer texts own a buffer worth keeping.
const size_t TextInPlace = std::string().capacity();
}  // namespace

void DrawList::Clear() {
    for (DrawCommand& c : commands_) {
        if (c.points.capacity() > 0) {
            c.points.clear();
            (c.points.capacity() > 2 ? spareMany_ : spareFew_).push_back(std::move(c.points));
        }
        if (c.text.capacity() > TextInPlace) {
            c.text.clear();
            spareTexts_.push_back(std::move(c.text));
        }
    }
    commands_.clear();
}

DrawCommand& DrawList::Take(bool many) {
    DrawCommand& c = commands_.emplace_back();
    std::vector<std::vector<Vector2>>& spares = many ? spareMany_ : spareFew_;
    if (!spares.empty()) {
        c.points = std::move(spares.back());
        spares.pop_back();
    } else {
        c.points.reserve(many ? PolygonRoom : 2);
    }
    return c;
}

void DrawList::SetText(DrawCommand& c, const std::string& text) {
    if (text.size() > c.text.capacity() && !spareTexts_.empty()) {
        c.text = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    c.text.assign(text);
}

void DrawList::Sort() {
    // Renderers draw many commands with one key in a row (a figure's shapes), so the runs are
    // sorted, not the commands; the first index among equal keys keeps the sort stable.
    runs_.clear();
    const auto n = static_cast<std::uint32_t>(commands_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const DrawCommand& c = commands_[i];
        if (!runs_.empty()) {
            Run& last = runs_.back();
            if (last.space == c.space && last.layer == c.layer && last.order == c.order) {
                ++last.count;
                continue;
            }
        }
        runs_.push_back({c.space, c.layer, c.order, i, 1});
    }
    auto before = [](const Run& a, const Run& b) {
        if (a.space != b.space) return a.space == DrawSpace::World;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.first < b.first;
    };
    bool inOrder = true;
    for (size_t i = 1; inOrder && i < runs_.size(); ++i) inOrder = before(runs_[i - 1], runs_[i]);
    if (inOrder) return;
    std::sort(runs_.begin(), runs_.end(), before);
    sorted_.clear();
    sorted_.reserve(commands_.size());
    for (const Run& r : runs_)
        for (std::uint32_t i = r.first; i < r.first + r.count; ++i) sorted_.push_back(std::move(commands_[i]));
    commands_.swap(sorted_);
    sorted_.clear();  // only emptied commands: their lists went with the moves
}
