#pragma once
#include <functional>

// Whether the analytics service can run on this device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

// The analytics service. This build collects and sends nothing: the dependency check always finds
// the service available, and the collection switch is only remembered (and logged as an
// `analytics` event) so the game's start-up runs as on a phone.
class Analytics {
public:
    // `done` runs at the next frame on the game thread.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool isCollectionEnabled();
    static void Reset();
};
