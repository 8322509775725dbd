#pragma once
#include "platform/base/json.h"

// The settings of a duel's arrow sequences (assets/Boss/*.json): how many arrows a sequence has.
struct BWave {
    int MinNumber = 3;         // shortest sequence
    int MaxNumber = 5;         // one more than the longest sequence (exclusive bound)
    float moveSpeed = 0;       // not read by the game
    bool haveXButton = false;  // not read by the game
    int Health = 80;           // not read by the game

    // A sequence holds 1 to this many arrows: none could not be entered (the duel lost by
    // timeouts alone) and a longer one overflows the panel.
    static constexpr int MostArrows = 32;
};

void from_json(const Json& j, BWave& w);
