#pragma once
#include <functional>
#include <string>

// Moving the save to another device: handing the store out as a file and taking one back in,
// where the back end has a way to (the page downloads the file and opens its file picker). The back
// end that can installs the hooks; the options page offers only what is installed.
class SaveTransfer {
public:
    // Hands the store out as a file; says where it went for the player, "" when it could not.
    using ExportHook = std::function<std::string()>;
    // Why a picked file was refused (the store is kept as it was).
    using Refused = std::function<void(const std::string& why)>;
    // Asks the player for a save file and reads it by the store's own rules: an accepted one
    // becomes the store and the game starts again from it, a refused one reaches `refused`, later.
    using ImportHook = std::function<void(Refused refused)>;

    static void SetExportHook(ExportHook hook);
    static void SetImportHook(ImportHook hook);
    static bool CanExport();
    static bool CanImport();
    static std::string Export();
    static void Import(Refused refused);
};
