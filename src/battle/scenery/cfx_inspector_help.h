#pragma once
#include <string>

#include "platform/object/behaviour.h"

// An authoring note attached to an effect object; nothing reads it.
class CFX_InspectorHelp : public Behaviour {
public:
    void Unlock() { Locked = false; }

    bool Locked = false;
    std::string Title;
    std::string HelpText;
    int MsgType = 0;
};
