/*
 * Measures a shown and a hidden world position for each widget at creation, leaves the widgets at
 * the hidden one, and later tweens them between the two. The up and down arrow keys trigger the
 * same moves as Hide and Show.
 */
#include "ui/coins/top_ui_drop.h"

#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/time/tweens.h"
#include "platform/ui/rect_transform.h"

void TopUIDrop::Awake() {
    if (!Instance) Instance = this;
    hidePositiones.clear();
    showPositiones.clear();
    for (const Ref<RectTransform>& rt : tranforms) {
        if (!rt) {
            // Placeholders keep both lists in step with tranforms, which MoveAll walks by the same
            // index.
            showPositiones.push_back({});
            hidePositiones.push_back({});
            continue;
        }
        rt->SyncTransform();
        showPositiones.push_back(rt->transform().position());
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{0, moveDistance});
        rt->SyncTransform();
        hidePositiones.push_back(rt->transform().position());
    }
}

void TopUIDrop::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void TopUIDrop::Update() {
    if (Input::GetKeyDown(KeyCode::UpArrow)) Hide();
    if (Input::GetKeyDown(KeyCode::DownArrow)) Show();
}

void TopUIDrop::Show() { MoveAll(showPositiones, moveInTime, moveInEase); }
void TopUIDrop::Hide() { MoveAll(hidePositiones, moveOutTime, moveOutEase); }

void TopUIDrop::MoveAll(const std::vector<Vector3>& to, float time, Ease ease) {
    for (size_t i = 0; i < tranforms.size() && i < to.size(); ++i)
        if (RectTransform* rt = tranforms[i].get()) {
            // Ends a slide still under way, so that Show during a Hide does not leave two tweens
            // pulling one widget.
            Tweens::Kill(&rt->transform());
            DOMove(rt->transform(), to[i], time).SetEase(ease);
        }
}
