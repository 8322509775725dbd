/*
 * Keeps the back end's export and import hooks and forwards calls to them; until one is set, its
 * Can check is false and Export returns "".
 */
#include "platform/services/save_transfer.h"

#include <utility>

namespace {
SaveTransfer::ExportHook& InstalledExport() {
    static SaveTransfer::ExportHook hook;
    return hook;
}
SaveTransfer::ImportHook& InstalledImport() {
    static SaveTransfer::ImportHook hook;
    return hook;
}
}  // namespace

void SaveTransfer::SetExportHook(ExportHook hook) { InstalledExport() = std::move(hook); }
void SaveTransfer::SetImportHook(ImportHook hook) { InstalledImport() = std::move(hook); }
bool SaveTransfer::CanExport() { return static_cast<bool>(InstalledExport()); }
bool SaveTransfer::CanImport() { return static_cast<bool>(InstalledImport()); }

std::string SaveTransfer::Export() { return CanExport() ? InstalledExport()() : std::string(); }

void SaveTransfer::Import(Refused refused) {
    // With no hook installed nothing happens and `refused` is not called, so check CanImport
    // first.
    if (CanImport()) InstalledImport()(std::move(refused));
}
