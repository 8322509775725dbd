#pragma once
#include "platform/app/app_options.h"

// Runs the game in a desktop window until it quits; returns the exit code.
int RunWindowed(const AppOptions& options);
