#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Text;

// A one-line answer near the bottom of the screen to a tap that has nothing else to show (a locked
// level, a shared picture, a store link the desktop cannot open). It shows over everything, takes
// no taps, and leaves by itself; a newer line replaces the one shown. Every line is logged as a
// `toast` event {text}.
class Toast : public Behaviour {
public:
    static inline Ref<Toast> Instance;

    // Shows `text` on the scene's toast, or only logs it when the scene has none.
    static void Show(const std::string& text);

    Ref<Text> line;
    float ShowSeconds = 2.6f;  // real seconds a line stays, so a paused game still reads it

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Display(const std::string& text);
    Routine HideLater(int shown);
    int shown_ = 0;  // counts lines shown, so only the newest one's timer hides it
};
