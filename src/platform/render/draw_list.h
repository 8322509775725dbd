#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/math.h"

// A 2D affine transform (rotation, scale, translation) for placing drawings.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0;

    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

// Where a draw command's coordinates live: world units seen through the main camera, or canvas
// pixels of the 1920x1080 reference canvas (origin bottom left) scaled to the screen.
enum class DrawSpace { World, Canvas };

// One primitive. Shapes are filled; `Line` uses `width`; `Text` uses `text`, `size` and `align`;
// `Sprite` names a drawing of the art library, placed by `xf`.
struct DrawCommand {
    enum class Kind { Polygon, Circle, Line, Text, Sprite };
    // Provided, so a command made in a list is not first zeroed whole: the list makes thousands a
    // frame, and reading a field back straight after the zeroing stalls.
    DrawCommand() {}
    Kind kind = Kind::Polygon;
    DrawSpace space = DrawSpace::World;
    int layer = 0;                // sorting layer, drawn in ascending order
    int order = 0;                // order within the layer
    Color color;                  // tint; multiplies the drawing's own colours for sprites
    std::vector<Vector2> points;  // polygon vertices, or line end points, or circle centre
    float radius = 0;             // circle
    float width = 1;              // line width (same units as the space)
    std::string text;             // text string, or sprite drawing name
    float size = 32;              // text height
    int align = 0;                // text: -1 left, 0 centre, 1 right of points[0]
    Affine2 xf;                   // sprite placement; the drawing's unit box is [-0.5, 0.5]^2
    Vector2 fill{1, 1};           // sprite fill amount (x: horizontal, y: vertical), 1 = whole
};

// Collected once per frame by the renderer from every visible Renderer component, then sorted and
// rasterised by the back end. Game code never draws directly. A list kept from frame to frame
// reuses its commands' point and text buffers, so a steady frame allocates nothing.
class DrawList {
public:
    void Begin(DrawSpace space, int layer, int order, float alpha = 1) {
        space_ = space;
        layer_ = layer;
        order_ = order;
        alpha_ = alpha;
    }
    void Polygon(std::vector<Vector2> points, Color color) {
        auto& c = Push(DrawCommand::Kind::Polygon, color);
        c.points = std::move(points);
    }
    void Polygon(std::initializer_list<Vector2> points, Color color) {
        PolygonPoints(color).assign(points.begin(), points.end());
    }
    // A polygon whose vertices the caller writes into the returned (empty) list.
    std::vector<Vector2>& PolygonPoints(Color color) { return Push(DrawCommand::Kind::Polygon, color, true).points; }
    void Circle(Vector2 centre, float radius, Color color) {
        auto& c = Push(DrawCommand::Kind::Circle, color);
        c.points.push_back(centre);
        c.radius = radius;
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) {
        auto& c = Push(DrawCommand::Kind::Line, color);
        c.points.push_back(a);
        c.points.push_back(b);
        c.width = width;
    }
    void Text(const std::string& text, Vector2 at, float size, Color color, int align = 0) {
        auto& c = Push(DrawCommand::Kind::Text, color);
        c.points.push_back(at);
        SetText(c, text);
        c.size = size;
        c.align = align;
    }
    void Sprite(const std::string& drawing, const Affine2& xf, Color color, Vector2 fill = {1, 1}) {
        auto& c = Push(DrawCommand::Kind::Sprite, color);
        SetText(c, drawing);
        c.xf = xf;
        c.fill = fill;
    }
    // A copy of a command drawn before, as it was (its space, layer and colour included).
    void Append(const DrawCommand& command) {
        DrawCommand& c = Take(command.points.size() > 2);
        SetText(c, command.text);  // room for the text
        c = command;               // copied into the room the point list and the text have
    }
    std::vector<DrawCommand>& commands() { return commands_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void Clear();

    // The part of the world the frame will show (world units, with a margin), when it is known:
    // world-space drawings wholly outside it may be left out. Empty = unknown: draw everything.
    struct Bounds {
        float left = 0, bottom = 0, right = -1, top = -1;
        bool empty() const { return right < left; }
        bool Overlaps(float l, float b, float r, float t) const {
            return empty() || (r >= left && l <= right && t >= bottom && b <= top);
        }
    };
    void SetWorldView(Bounds view) { worldView_ = view; }
    const Bounds& worldView() const { return worldView_; }

    // Sorts the commands by (space, layer, order) and keeps the drawing order among equals.
    void Sort();

private:
    DrawCommand& Push(DrawCommand::Kind kind, Color color, bool many = false) {
        DrawCommand& c = Take(many);
        c.kind = kind;
        c.space = space_;
        c.layer = layer_;
        c.order = order_;
        color.a *= alpha_;
        c.color = color;
        return c;
    }
    // A fresh command at the end, holding an empty point list taken from the spares: `many` for
    // polygons, whose lists are kept apart so they keep their larger room.
    DrawCommand& Take(bool many);
    // A text too long to live inside the command is written into a spare text's room.
    void SetText(DrawCommand& c, const std::string& text);

    std::vector<DrawCommand> commands_;
    std::vector<std::vector<Vector2>> spareFew_, spareMany_;  // point lists of cleared commands
    std::vector<std::string> spareTexts_;                     // texts too long to live in the command
    // Runs of commands with one (space, layer, order), as the sort sees them.
    struct Run {
        DrawSpace space;
        int layer, order;
        std::uint32_t first, count;  // index of the run's first command, and how many
    };
    std::vector<Run> runs_;
    std::vector<DrawCommand> sorted_;  // the other buffer of the sort, kept for its room
    Bounds worldView_;
    DrawSpace space_ = DrawSpace::World;
    int layer_ = 0;
    int order_ = 0;
    float alpha_ = 1;
};
