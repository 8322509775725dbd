/*
 * Keeps one process-wide hook and passes it pulses of positive length, ignoring the rest.
 */
#include "platform/services/haptics.h"

#include <utility>

namespace {
Haptics::Hook& H() {
    static Haptics::Hook hook;
    return hook;
}
}  // namespace

void Haptics::SetHook(Hook hook) { H() = std::move(hook); }

void Haptics::Pulse(int milliseconds) {
    if (H() && milliseconds > 0) H()(milliseconds);
}
