#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/renderer.h"

// The local stand-in for a phone service's own screen (an advertisement, the leaderboard, the
// rating dialog): a box drawn on top of everything in canvas space, with a title, lines of text and
// buttons that answer taps. It lives on its own object, kept across scene loads, until Close.
class ServicePanel : public Renderer {
public:
    // A tappable label; `centre` is relative to the panel's centre, in canvas units.
    struct Button {
        std::string name;   // e.g. "adCloseButton"
        std::string label;
        Vector2 centre;
        Vector2 size{260, 90};
        std::function<void()> onClick;
    };

    static constexpr int Layer = 10000;  // above every game canvas

    // A new panel on a new object named `objectName`.
    static ServicePanel* Open(const std::string& objectName);
    void Close();  // destroys the panel's object at the end of the frame

    std::string title;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    Vector2 size{1100, 700};           // canvas units; the whole canvas when fullScreen
    bool fullScreen = false;
    Color backdrop = Color(0, 0, 0, 0.6f);
    Color panelColor = Color::Hex(0x26303F);
    Color accent = Color::Hex(0xF2B632);

    // Presses the button at that canvas point; false when none is there.
    bool TapAt(Vector2 canvasPoint);
    // Canvas centre of a button, for taps in tests and the driver.
    Vector2 ButtonCentre(const std::string& name) const;

    void Draw(DrawList& list) override;

protected:
    void Update() override;

private:
    Vector2 Centre() const;
    Vector2 BoxSize() const;
};
