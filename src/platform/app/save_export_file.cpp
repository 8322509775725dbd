/*
 * Writes the in-memory store as tab-indented JSON into the folder of the store's own file.
 */
#include "platform/app/save_export_file.h"

#include <filesystem>
#include <fstream>

#include "platform/app/pref_store.h"
#include "platform/base/log.h"

std::string ExportSaveBeside() {
    if (PrefStore::Path().empty()) return "";
    if (PrefStore::Dirty()) PrefStore::Save();
    const std::filesystem::path target =
        std::filesystem::path(PrefStore::Path()).parent_path() / "sidestrike-save.json";
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // With replace, invalid UTF-8 in a string becomes a replacement character; the default handler
    // would throw.
    out << PrefStore::ToJson().dump(1, '\t', false, Json::error_handler_t::replace) << "\n";
    // Closing flushes, so the check below also catches late write errors.
    out.close();
    if (!out) {
        Log::Warning("the save could not be exported to " + target.string());
        return "";
    }
    return target.string();
}
