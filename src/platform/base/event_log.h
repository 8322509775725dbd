#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"

// The machine-readable record of what the game did: one JSON object a line with "t" (real seconds
// since start), "frame" and "event", plus the event's fields. The headless driver, tests and outside
// checks read it; windowed play can write it too (--events).
class EventLog {
public:
    using Listener = std::function<void(const Json& line)>;

    // Records one event. Fields must be a JSON object (or null for none).
    static void Emit(const char* event, Json fields = Json::object());

    // A line as the file gets it: compact JSON, text that is not UTF-8 replaced, and a number that
    // is exactly a float written with the float's shortest digits (0.4, not 0.4000000059604645).
    static std::string Text(const Json& line);

    // Sends every line to FILE ("-" = stdout). Returns false with errno set when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Why the file opened last lost lines (a write, flush or close failed: a full disk, a closed
    // pipe), as one line naming it; "" while every line reached it. Kept after CloseFile, so a
    // run can fail at its end; the next OpenFile clears it.
    static std::string WriteFailure();

    // In-process observers (the driver's `until`, tests). The id removes it again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Clock and frame stamped on each line; the engine keeps them current.
    static void SetClock(double realSeconds, long frame);
};
