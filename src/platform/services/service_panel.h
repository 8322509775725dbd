#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Canvas;
class RectTransform;
class Text;

// The local stand-in for a phone service's own screen (an advertisement, the leaderboard, the
// rating dialog): a canvas above every game canvas with a title, lines of text and buttons made of
// the engine's UI widgets, so `click NAME` reaches its buttons and taps on it count as being over a
// widget (the game underneath ignores them). It lives on its own root object, kept across scene
// loads, until Close. Fill the fields, then Refresh; it refreshes itself every frame too.
class ServicePanel : public Behaviour {
public:
    // A tappable label; `centre` is relative to the panel's centre, in canvas units.
    struct Button {
        std::string name;  // the button object's name, e.g. "adCloseButton"
        std::string label;
        Vector2 centre;
        Vector2 size{260, 90};
        std::function<void()> onClick;
    };

    static constexpr int CanvasOrder = 10000;  // above every game canvas

    // A new panel on a new root object named `objectName`.
    static ServicePanel* Open(const std::string& objectName);
    void Close();  // destroys the panel's object at the end of the frame

    std::string title;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    Vector2 size{1100, 700};  // canvas units; the whole canvas when fullScreen
    bool fullScreen = false;
    Color backdrop = Color(0, 0, 0, 0.6f);
    Color panelColor = Color::Hex(0x26303F);
    Color accent = Color::Hex(0xF2B632);

    // Brings the widgets in line with the fields.
    void Refresh();
    // Presses the button at that canvas point as a click would; false when none is there.
    bool TapAt(Vector2 canvasPoint);
    // Canvas centre of a button (the panel's centre when there is no such button).
    Vector2 ButtonCentre(const std::string& name) const;

protected:
    void LateUpdate() override { Refresh(); }

private:
    void Clicked(const std::string& name);
    void Build();

    RectTransform* box_ = nullptr;  // children of this object: they live and die with it
    Text* title_ = nullptr;
    std::vector<Text*> lineTexts_;
    std::vector<std::pair<std::string, RectTransform*>> buttonRects_;
    std::vector<Text*> buttonLabels_;
};
