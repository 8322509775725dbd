/*
 * Keeps a single share hook in a function-local static, empty until SetHook fills it.
 */
#include "platform/services/share_sheet.h"

#include <utility>

namespace {
ShareSheet::Hook& Installed() {
    static ShareSheet::Hook hook;
    return hook;
}
}  // namespace

void ShareSheet::SetHook(Hook hook) { Installed() = std::move(hook); }
const ShareSheet::Hook& ShareSheet::hook() { return Installed(); }
