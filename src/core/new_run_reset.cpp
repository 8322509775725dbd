// A second run in one process (a checker playing replays one after another) starts from the
// game's state at the process's start: the bus's registrations, the singletons found (and their
// quit flags, set when the world's clear destroyed the kept managers) and the in-memory flags.
#include "core/dispatcher.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/singleton.h"
#include "platform/app/game_loop.h"

namespace {
const NewRunHook resetGame([] {
    Qarvel::Patterns::Dispatcher::Reset();
    Qarvel::Patterns::SingletonRegistry::ResetAll();
    Logic::Reset();
    LogicM::Reset();
});
}  // namespace
