#pragma once

// Creates the persistent managers at start-up, before the first scene is loaded.
class RunTimeLoader {
public:
    static constexpr const char* ManagersFolder = "Managers";  // resource folder of the manager templates
    static constexpr int StartupOrder = 100;  // boot hook order; engine set-up hooks may come before it

    // One object from every template under "Managers", in name order. The managers keep themselves
    // across scene loads and remove later copies, so a second call creates nothing that lasts.
    // Returns how many objects were created.
    static int LoadManagers();
};
