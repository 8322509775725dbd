#pragma once
#include <functional>
#include <memory>

// Where the platform services hand their results to the game: tasks posted now run at the next
// frame's services step (a World system), on the game thread, so no callback ever runs inside the
// call that asked for it or on another thread. Pollers run at every services step.
class ServicePump {
public:
    static void Post(std::function<void()> task);
    // The same, skipped when `owner` has died by then (a service replaced before its answer came).
    static void Post(const std::shared_ptr<const void>& owner, std::function<void()> task);
    static int AddPoller(std::function<void()> poll);
    static void RemovePoller(int id);
    // Drops pending tasks (tests); pollers stay, each service resets its own state.
    static void Reset();
    // Runs one services step now (what the World system does each frame).
    static void Step();
};
