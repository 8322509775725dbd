#include "platform/render/draw_list.h"

#include <algorithm>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<DrawCommand>, "commands are plain data, copied as bytes");

void DrawList::Clear() {
    commands_.clear();
    runs_.clear();
    ordered_ = 0;
    points_.Reset();
    chars_.Reset();
    sprites_.Reset();
}

void DrawList::Append(const DrawCommand& command) {
    Vector2* room = command.points.empty() ? nullptr : points_.Take(command.points.size());
    std::copy(command.points.begin(), command.points.end(), room);
    const std::string_view text = Keep(command.text);
    Count(command.space, command.layer, command.order);
    DrawCommand& c = commands_.emplace_back(command);
    c.points = {room, static_cast<std::uint32_t>(command.points.size())};
    c.text = text;
    if (command.sprite) {
        SpritePlace* place = sprites_.Take(1);
        *place = *command.sprite;
        c.sprite = place;
    }
}

void DrawList::Sort() {
    // Renderers draw many commands with one key in a row (a figure's shapes), so the runs are
    // sorted, not the commands; the first index among equal keys keeps the sort stable.
    auto before = [](const Run& a, const Run& b) {
        if (a.space != b.space) return a.space == DrawSpace::World;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.first < b.first;
    };
    // As pushed, when the runs already follow one another in key order.
    bool asPushed = true;
    for (size_t i = 1; asPushed && i < runs_.size(); ++i)
        asPushed = before(runs_[i - 1], runs_[i]) && runs_[i - 1].first < runs_[i].first;
    ordered_ = 0;
    if (asPushed) return;
    std::sort(runs_.begin(), runs_.end(), before);
    if (order_.size() < commands_.size()) order_.resize(commands_.size());
    std::uint32_t* to = order_.data();
    for (const Run& r : runs_)
        for (std::uint32_t i = r.first; i < r.first + r.count; ++i) *to++ = i;
    ordered_ = commands_.size();
}
