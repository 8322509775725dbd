#pragma once
#include <string>

// A component that answers named messages, such as the events an animator fires at given times of
// its states ("ALoadingChecking"). Returns true when it handled the name, false when the name is not
// one of its operations; the sender warns when no component of the object handled it.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool ReceiveMessage(const std::string& name) = 0;
};
