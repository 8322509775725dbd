#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"

// Arranges the active children of its object in a row, a column or a grid of equal cells, in
// sibling order, starting at the top left (rows) or left (columns) inside `padding`: level grids,
// shop cards, achievement lists. Children keep their own size in rows and columns; a grid gives
// every child `cellSize`. Runs every frame after updates, and at once through Layout().
//
//   auto* grid = levelGrid->AddComponent<LayoutGroup>();
//   grid->kind = LayoutGroup::Kind::Grid;
//   grid->cellSize = {180, 180};
//   grid->columns = 5;
class LayoutGroup : public Behaviour {
public:
    enum class Kind { Horizontal, Vertical, Grid };

    Kind kind = Kind::Vertical;
    float spacing = 16;          // canvas units between children (both axes in a grid)
    float paddingLeft = 0;       // canvas units
    float paddingTop = 0;        // canvas units
    Vector2 cellSize{100, 100};  // grid only, canvas units
    int columns = 3;             // grid only
    bool centre = false;         // rows and grids: centre the whole block horizontally

    // Places the children now.
    void Layout();

protected:
    void LateUpdate() override { Layout(); }
};
