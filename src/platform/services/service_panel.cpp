/*
 * Builds a panel out of UI widgets and keeps them matched to the public fields. The first Refresh
 * builds the fixed parts; each Refresh then creates widgets for new lines and buttons and rewrites
 * the existing ones. A press goes through Clicked, which finds the button in the current fields by
 * name, so the name is the only link between a widget and its handler.
 */
#include "platform/services/service_panel.h"

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

ServicePanel* ServicePanel::Open(const std::string& objectName) {
    Canvas* canvas = Canvas::Create(objectName, CanvasOrder);
    DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<ServicePanel>();
}

void ServicePanel::Close() {
    // Closing again while the object is already being destroyed does nothing.
    if (gameObject() && !gameObject()->IsDestroying()) Destroy(gameObject());
}

// Runs once, from the first Refresh. The backdrop, panel colour, corner radius and accent strip
// take the field values of that moment, so set those fields before it.
void ServicePanel::Build() {
    auto* root = gameObject()->GetComponent<RectTransform>();
    // The backdrop catches every tap around the box, so nothing underneath reacts while it is open.
    auto* shade = RectTransform::Create("backdrop", root);
    shade->Stretch();
    auto* shadeImage = shade->gameObject()->AddComponent<Image>();
    shadeImage->color = fullScreen ? Color::clear() : backdrop;
    shadeImage->cornerRadius = 0;

    box_ = RectTransform::Create("box", root);
    auto* boxImage = box_->gameObject()->AddComponent<Image>();
    boxImage->color = panelColor;
    boxImage->cornerRadius = fullScreen ? 0 : 24;
    auto* bar = RectTransform::Create("accent", box_);
    bar->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({0, 12});
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->color = accent;
    barImage->cornerRadius = 0;
    barImage->raycastTarget = false;

    auto* titleRect = RectTransform::Create("title", box_);
    titleRect->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -40}).SetSizeDelta({-80, 90});
    title_ = titleRect->gameObject()->AddComponent<Text>();
    title_->fontSize = 64;
}

void ServicePanel::Refresh() {
    // A null box_ doubles as the "not built yet" mark.
    if (!box_) Build();
    if (fullScreen)
        box_->Stretch();
    else
        box_->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 0}).SetSizeDelta(size);
    title_->text = title;

    // Line texts are added but not removed: going from three lines to one blanks the last two and
    // keeps them for reuse.
    while (lineTexts_.size() < lines.size()) {
        auto* rt = RectTransform::Create("line" + std::to_string(lineTexts_.size()), box_);
        // Lines are 60 units apart and 56 high: the first sits at -170, the second at -230.
        float y = -170 - 60.0f * static_cast<float>(lineTexts_.size());
        rt->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, y}).SetSizeDelta({-80, 56});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize = 40;
        t->color = Color::Hex(0xD8DEE9);
        lineTexts_.push_back(t);
    }
    for (size_t i = 0; i < lineTexts_.size(); ++i) lineTexts_[i]->text = i < lines.size() ? lines[i] : "";

    // Widgets are matched by name, so names must be unique within a panel. The same index serves
    // buttonRects_ and buttonLabels_, which must grow together.
    for (const auto& b : buttons) {
        RectTransform* rt = nullptr;
        size_t index = 0;
        for (; index < buttonRects_.size(); ++index)
            if (buttonRects_[index].first == b.name) {
                rt = buttonRects_[index].second;
                break;
            }
        if (!rt) {
            rt = RectTransform::Create(b.name, box_);
            auto* image = rt->gameObject()->AddComponent<Image>();
            image->color = accent;
            // Captures a copy of the name, not a reference to b, because the buttons vector may be
            // refilled before the press. ::Button is the UI widget; plain Button here would mean
            // the nested struct.
            std::string name = b.name;
            rt->gameObject()->AddComponent<::Button>()->onClick.Subscribe(this, [this, name] { Clicked(name); });
            auto* labelRect = RectTransform::Create("label", rt);
            labelRect->Stretch();
            auto* label = labelRect->gameObject()->AddComponent<Text>();
            label->fontSize = 38;
            label->color = Color::Hex(0x1B1F2A);
            buttonRects_.emplace_back(b.name, rt);
            buttonLabels_.push_back(label);
            index = buttonRects_.size() - 1;
        }
        rt->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition(b.centre).SetSizeDelta(b.size);
        buttonLabels_[index]->text = b.label;
    }
}

// The lookup happens at press time, so the onClick now in the fields is the one called; an unknown
// name does nothing.
void ServicePanel::Clicked(const std::string& name) {
    for (const auto& b : buttons)
        if (b.name == name) {
            // The handler may close the panel or change its buttons: call a copy.
            auto handler = b.onClick;
            if (handler) handler();
            return;
        }
}

// Before a button has its widget, the answer comes from the fields: on a 1000 x 2000 canvas a
// centre of (0, -200) gives (500, 800).
Vector2 ServicePanel::ButtonCentre(const std::string& name) const {
    for (const auto& [n, rt] : buttonRects_)
        if (n == name) return rt->canvasCenter();
    for (const auto& b : buttons)
        if (b.name == name) return CanvasMetrics::Size() * 0.5f + b.centre;
    return CanvasMetrics::Size() * 0.5f;
}

bool ServicePanel::TapAt(Vector2 p) {
    Refresh();
    for (const auto& [name, rt] : buttonRects_)
        if (rt->ContainsCanvasPoint(p)) {
            // Return straight after the handler: it may refresh the panel and grow the list being
            // walked.
            Clicked(name);
            return true;
        }
    return false;
}
