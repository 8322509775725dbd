#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/art/art_drawing.h"

// The art library while it is being built: each art file adds its drawings here once, at first use.
class ArtCatalog {
public:
    // A pen on a new, empty drawing called `name`.
    ArtPen New(const std::string& name);
    const ArtDrawing& Get(const std::string& name) const { return drawings.at(name); }

    std::map<std::string, ArtDrawing, std::less<>> drawings;  // node-based: pens stay valid while others are added
};

// Parts painted with one ink outline around all of them: the outlines of every part go down first,
// then the fills, so overlapping parts read as one silhouette with a clean contour.
class InkedFigure {
public:
    void Add(std::vector<Vector2> outline, Color fill) { parts_.push_back({std::move(outline), fill}); }
    // Adds a detail painted after every fill (eyes, belts, stripes), with no outline of its own.
    void Detail(std::vector<Vector2> outline, Color fill) { details_.push_back({std::move(outline), fill}); }
    void Paint(ArtPen& pen, Color ink, float thickness) const;

private:
    struct Part {
        std::vector<Vector2> outline;
        Color fill;
    };
    std::vector<Part> parts_, details_;
};

// A set of drawings the game adds to the library: `static const ArtSourceRegistrar reg(20, &AddFighters);`.
// Sources run in ascending order the first time any drawing is looked up, so a later source may place
// the drawings of an earlier one.
struct ArtSourceRegistrar {
    ArtSourceRegistrar(int order, void (*add)(ArtCatalog& catalog));
};
