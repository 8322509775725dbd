#pragma once

// The screen the game is drawn on, in pixels: the size the loop's presenter reports, read afresh on
// every call so a resized window takes effect at once. Without a presenter (tests that tick the
// world themselves) it is a fixed size, 1920x1080 unless set.
class Screen {
public:
    static int width();
    static int height();
    // The size used while no presenter is installed.
    static void SetSize(int w, int h);
};
