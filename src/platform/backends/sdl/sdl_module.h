#pragma once
#include "platform/app/app_options.h"

// The SDL back end as the executable reaches it: a module opened only for a window or --render, so
// a headless run without drawing never loads SDL and the libraries it brings. The names are looked
// up by the executable; they take the parsed options and return the exit code.
extern "C" {
// Runs the game in a desktop window (see RunWindowed).
int SidestrikeSdlRunWindowed(const AppOptions* options);
// Runs the headless driver drawing offscreen (`--headless --render`).
int SidestrikeSdlRunOffscreen(const AppOptions* options);
}
