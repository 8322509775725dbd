#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/output_spaces.h"
#include "platform/render/soft/soft_types.h"

// The outlines (output pixels) and text lines draw commands come to, the same for every
// rasteriser and every thread that places them.
namespace CommandShapes {
// Art outline points to output pixels.
void MapPoints(const Affine2& m, const Vector2* src, size_t n, SoftPoint* out);
inline void MapInto(const Affine2& m, const Vector2* src, size_t n, std::vector<SoftPoint>& out) {
    out.resize(n);
    MapPoints(m, src, n, out.data());
}
inline void MapInto(const Affine2& m, const std::vector<Vector2>& src, std::vector<SoftPoint>& out) {
    MapInto(m, src.data(), src.size(), out);
}
inline void MapInto(const Affine2& m, const DrawPoints& src, std::vector<SoftPoint>& out) {
    MapInto(m, src.data(), src.size(), out);
}
// A circle command (which has its centre) as a polygon with enough segments to look round: how
// many, and the points themselves (into `out`, that many).
int CircleSegments(const DrawCommand& c, const OutputSpaces& o);
void CirclePoints(const DrawCommand& c, const OutputSpaces& o, int segments, SoftPoint* out);
void Circle(const DrawCommand& c, const OutputSpaces& o, std::vector<SoftPoint>& out);
// A line command as a quad; false when it has no length. Hairlines stay a pixel wide and fade
// instead (the faded colour goes to `colour`).
bool Line(const DrawCommand& c, const OutputSpaces& o, std::vector<SoftPoint>& out, Color& colour);
// A text split at its newlines.
std::vector<std::string> Lines(std::string_view text);
// The byte of a 0..1 channel.
inline std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
inline SoftColour Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace CommandShapes
