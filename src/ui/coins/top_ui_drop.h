#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"

class RectTransform;

// Slides a set of top-bar widgets in from above once a fight starts (and out again on request).
// The widgets wait moveDistance above their places from creation on.
class TopUIDrop : public Behaviour {
public:
    static inline Ref<TopUIDrop> Instance;  // the first one created

    void Show();
    void Hide();

    float moveDistance = 130;  // canvas units above its place each widget waits
    float moveInTime = 0.5f;   // seconds
    Ease moveInEase = Ease::InOutSine;
    float moveOutTime = 0.5f;  // seconds
    Ease moveOutEase = Ease::InOutSine;
    std::vector<Ref<RectTransform>> tranforms;  // the widgets that slide
    std::vector<Vector3> hidePositiones;        // world position of each widget when hidden
    std::vector<Vector3> showPositiones;        // world position of each widget when shown

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveAll(const std::vector<Vector3>& to, float time, Ease ease);
};
