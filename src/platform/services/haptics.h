#pragma once
#include <functional>

// The device's vibration motor: a pulse of a few milliseconds where the back end has one (the
// page hands it to the browser's navigator.vibrate); the desktop and headless runs have none and
// a pulse there does nothing.
class Haptics {
public:
    using Hook = std::function<void(int milliseconds)>;
    static void SetHook(Hook hook);
    static void Pulse(int milliseconds);
};
