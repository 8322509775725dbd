// Every change of the coin balance is reported in the event log, whoever made it.
#include "core/game_info.h"
#include "platform/app/game_loop.h"
#include "platform/base/event_log.h"

namespace {
const int coinToken = 0;

static const StartupHook coinEvents(50, [] {
    GameInfo::COIN.OnChanged.Unsubscribe(&coinToken);
    GameInfo::COIN.OnChanged.Subscribe(&coinToken, [](int value) { EventLog::Emit("coins", Json{{"value", value}}); });
});
}  // namespace
