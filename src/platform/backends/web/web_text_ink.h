#pragma once
#include "platform/render/soft/text_ink.h"

// Text shaped by the browser: each line is drawn white on a scratch canvas in the game's bold sans
// face (DejaVu Sans where the system has it, as on the desktop) and its coverage copied out.
class WebTextInk : public TextInk {
public:
    bool Render(const std::string& line, int pixels, TextImage& out) override;
    int LineSkip(int pixels) override;
};
