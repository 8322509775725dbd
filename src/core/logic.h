#pragma once

// Whether the running game is the endless mode. Memory only: false in every new process, kept
// across scene loads.
class Logic {
public:
    static inline bool IsEndLess = false;

    // Back to the process-start state (tests).
    static void Reset() { IsEndLess = false; }
};
