#pragma once

// The numbers the page's JavaScript passes for keys and pointer events. sidestrike_web.js has the
// same table (WebKey, WebPointer in SidestrikePage): change both together.
enum class WebKey : int {
    None = 0,  // a key the game does not read
    LeftArrow = 1,
    RightArrow = 2,
    UpArrow = 3,
    DownArrow = 4,
    Escape = 5,  // also the phone's back button and the browser's back
    Space = 6,
    Enter = 7,
    Digit1 = 8,  // the skill slots
    Digit2 = 9,
    Digit3 = 10,
    LetterA = 11,  // the letters run on to LetterA + 25, Z: keys a player may put a strike on
};
inline constexpr int WebLetterCount = 26;

enum class WebPointer : int {
    Down = 0,
    Move = 1,
    Up = 2,
    Cancel = 3,
};
