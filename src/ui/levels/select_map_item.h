#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Transform;

// One map page of the level select: its level items, in level order, under levelGrid.
class SelectMapItem : public Behaviour {
public:
    Ref<Transform> levelGrid;
    int StartLevel = 0;  // the page's map index: it holds levels StartLevel * 10 + 1, + 2, ...
    Ref<Transform> growGo;

protected:
    void Awake() override;
};
