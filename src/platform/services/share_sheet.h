#pragma once
#include <functional>
#include <string>
#include <vector>

// The system's own share sheet, where the platform has one (the page's navigator.share). The back
// end that has it installs the hook; the mobile services kit offers a shared screenshot to it
// first and writes the picture to a file only when there is none or it declines.
class ShareSheet {
public:
    // True when the sheet took the picture (the player then picks where it goes).
    using Hook =
        std::function<bool(const std::vector<unsigned char>& png, const std::string& name, const std::string& message)>;
    static void SetHook(Hook hook);
    static const Hook& hook();
};
