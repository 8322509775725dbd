#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/time/routine.h"

// Holds the authored remote-configuration keys and sends nothing: the analytics service itself is
// started by the splash. When it starts it only waits 2 s.
class AnalyticsController : public Behaviour {
public:
    std::vector<std::string> RemoteKeys;  // authored; not read

protected:
    void Start() override { StartRoutine(Wait()); }

private:
    static Routine Wait() { co_await Seconds(2); }
};
