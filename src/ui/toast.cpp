/*
 * Show logs each line and hands it to the scene's instance, whose Display wakes the object before
 * starting a hide timer on it.
 */
#include "ui/toast.h"

#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

void Toast::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void Toast::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Toast::Show(const std::string& text) {
    EventLog::Emit("toast", Json{{"text", text}});
    if (Toast* toast = Instance.get()) toast->Display(text);
}

void Toast::Display(const std::string& text) {
    if (line) line->text = text;
    gameObject()->SetActive(true);
    StartRoutine(HideLater(++shown_));
}

Routine Toast::HideLater(int shown) {
    // With lines at 0 s and 2 s, the first timer wakes at 2.6 s holding 1 while shown_ is 2, so
    // the second line stays until 4.6 s.
    co_await RealSeconds(ShowSeconds);
    if (shown == shown_) gameObject()->SetActive(false);
}
