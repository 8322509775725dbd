#pragma once
#include "platform/object/behaviour.h"

// Limits the widgets below to this object's rectangle: outside it they are not hit, not found by
// name, and graphics lying wholly outside are not drawn (a graphic straddling the edge is drawn
// whole). Scroll views use it for their viewport.
class RectMask : public Behaviour {};
