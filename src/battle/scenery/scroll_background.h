#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Transform;

// A parallax group of side-by-side layers that drifts with the camera and wraps: when the camera
// nears the outer edge of the group, the layer at the far end jumps over to the near end.
class ScrollBackground : public Behaviour {
public:
    float backgroundSize = 40;  // world units, width of one layer
    float paralaxSpeed = 1;     // share of the camera's movement the group follows
    Ref<Transform> camTransfrom;
    std::vector<Ref<Transform>> layers;  // this object's children, in order
    float viewZone = 36.12f;             // world units kept covered beyond the edge layer's origin
    int leftIndex = 0;
    int rightIndex = 0;
    float lastCamX = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void ScrollLeft();
    void ScrollRight();
};
