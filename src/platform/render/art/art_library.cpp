/*
 * Runs the registered sources in ascending order into one catalogue at the first lookup,
 * triangulates the drawings, and only reads them afterwards. A source registered after that lookup
 * never runs.
 */
#include "platform/render/art/art_library.h"

#include <map>

#include "platform/render/art/art_catalog.h"

ArtPen ArtCatalog::New(const std::string& name) {
    ArtDrawing& d = drawings[name];
    d.name = name;
    // A name asked for again starts empty, so a later source replaces the earlier drawing.
    d.shapes.clear();
    return ArtPen(d);
}

void InkedFigure::Paint(ArtPen& pen, Color ink, float thickness) const {
    for (const Part& p : parts_) pen.Poly(ArtGeometry::Offset(p.outline, thickness), ink);
    for (const Part& p : parts_) pen.Poly(p.outline, p.fill);
    for (const Part& p : details_) pen.Poly(p.outline, p.fill);
}

namespace {
// Local static, so registrars in any file can add to it during static initialisation, whichever
// file starts first.
std::multimap<int, void (*)(ArtCatalog&)>& Sources() {
    static std::multimap<int, void (*)(ArtCatalog&)> sources;
    return sources;
}

struct Built {
    ArtCatalog catalog;
    std::vector<std::string> names;
    Built() {
        for (auto& [order, add] : Sources()) add(catalog);
        for (auto& [name, drawing] : catalog.drawings) {
            drawing.Finish();
            names.push_back(name);
        }
    }
};
const Built& Library() {
    // A source must not call ArtLibrary, which would re-enter this initialiser.
    static const Built built;
    return built;
}
}  // namespace

ArtSourceRegistrar::ArtSourceRegistrar(int order, void (*add)(ArtCatalog&)) { Sources().emplace(order, add); }

const ArtDrawing* ArtLibrary::Find(std::string_view name) {
    const auto& d = Library().catalog.drawings;
    auto it = d.find(name);
    return it == d.end() ? nullptr : &it->second;
}

const std::vector<std::string>& ArtLibrary::Names() { return Library().names; }
