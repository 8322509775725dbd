#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backends/web/web_codes.h"
#include "platform/backends/web/web_page.h"
#include "platform/base/event_log.h"
#include "platform/input/input.h"
#include "platform/input/primary_pointer.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/replay_shelf.h"

// What the page tells the game: pointers, keys, visibility, and the audio device's pull. Pointer
// positions come in canvas pixels, origin top left; the game's screen is the canvas, origin bottom
// left. As on phones, every finger is a touch and the first one down also drives the pointer
// (PrimaryPointer).
namespace {
PrimaryPointer pointer;
// A save was imported and the page reloads to start from it: the game still in memory must never
// write its own state over the imported store, so nothing more of it runs.
bool handedOver = false;

char* Copied(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

Vector2 ToScreen(float x, float y) {
    int w = 0, h = 0;
    sidestrike_page_size(&w, &h);
    return {x, static_cast<float>(h) - 1 - y};
}

std::optional<KeyCode> KeyOf(int code) {
    switch (static_cast<WebKey>(code)) {
        case WebKey::LeftArrow:
            return KeyCode::LeftArrow;
        case WebKey::RightArrow:
            return KeyCode::RightArrow;
        case WebKey::UpArrow:
            return KeyCode::UpArrow;
        case WebKey::DownArrow:
            return KeyCode::DownArrow;
        case WebKey::Escape:
            return KeyCode::Escape;
        case WebKey::Space:
            return KeyCode::Space;
        case WebKey::Enter:
            return KeyCode::Return;
        case WebKey::Digit1:
            return KeyCode::Alpha1;
        case WebKey::Digit2:
            return KeyCode::Alpha2;
        case WebKey::Digit3:
            return KeyCode::Alpha3;
        default: {
            const int letter = code - static_cast<int>(WebKey::LetterA);
            if (letter >= 0 && letter < WebLetterCount)
                return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + letter);
            return std::nullopt;
        }
    }
}
}  // namespace

extern "C" {
// kind: a WebPointer.
EMSCRIPTEN_KEEPALIVE void sidestrike_web_pointer(int kind, int id, int touch, float x, float y) {
    const Vector2 p = ToScreen(x, y);
    const auto k = static_cast<WebPointer>(kind);
    if (!touch) {
        if (k == WebPointer::Down)
            pointer.MouseDown(p);
        else if (k == WebPointer::Move)
            pointer.MouseMove(p);
        else
            pointer.MouseUp(p);
        return;
    }
    const TouchPhase phase = k == WebPointer::Down   ? TouchPhase::Began
                             : k == WebPointer::Move ? TouchPhase::Moved
                             : k == WebPointer::Up   ? TouchPhase::Ended
                                                     : TouchPhase::Canceled;
    pointer.Finger(id, p, phase);
}

// code: a WebKey.
EMSCRIPTEN_KEEPALIVE void sidestrike_web_key(int code, int down) {
    if (auto k = KeyOf(code)) down ? Input::KeyDown(*k) : Input::KeyUp(*k);
}

// The page went out of sight (another tab, the phone's home screen) or came back. Pausing saves a
// dirty store; the folder is written back to the browser's storage whatever: the page may never
// come back.
EMSCRIPTEN_KEEPALIVE void sidestrike_web_hidden(int hidden) {
    if (handedOver) return;
    // Logged on every change, so a check can see the game hold and go on again.
    static bool held = false;
    if ((hidden != 0) != held) {
        const Json fields{{"paused", hidden != 0}};
        ReplayRecorder::FrontEvent("page_paused", fields);  // a replay logs it again
        EventLog::Emit("page_paused", fields);
    }
    held = hidden != 0;
    Application::SetPaused(held);
    sidestrike_page_audio_pause(hidden);
    if (hidden) sidestrike_page_store_flush();
}

EMSCRIPTEN_KEEPALIVE void sidestrike_web_mix(float* interleavedStereo, int frames) {
    AudioMixer::Get().Mix(interleavedStereo, frames);
}

// The store as its file holds it, saved first so the file in the browser's storage says the same;
// malloc'd, for the page's "export save".
EMSCRIPTEN_KEEPALIVE char* sidestrike_web_store_export() {
    if (PrefStore::Dirty()) PrefStore::Save();
    return Copied(PrefStore::ToJson().dump(1, '\t', false, Json::error_handler_t::replace));
}

// The last run kept (a level's, a duel's, an endless run's, up to its result), as its replay file
// holds it: this visit's, else the newest an earlier visit left in the save folder; "" before
// any. Malloc'd, for the page's "download last replay".
EMSCRIPTEN_KEEPALIVE char* sidestrike_web_replay_last() {
    std::string file = ReplayShelf::LastKept();
    if (file.empty()) {
        long newest = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ReplayShelf::Folder(), ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("last-", 0) != 0 || e.path().extension() != ".replay") continue;
            const long n = std::strtol(name.c_str() + 5, nullptr, 10);
            if (n > newest) {
                newest = n;
                file = e.path().string();
            }
        }
    }
    if (file.empty()) return Copied("");
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Copied(text.size() > ReplayFile::MaxBytes ? std::string() : text);
}

// A save file the player picked, read by the store's own rules: "" when it is now the store (the
// game stops and the page reloads into it), else why it was refused, the store untouched; malloc'd.
EMSCRIPTEN_KEEPALIVE char* sidestrike_web_store_import(const char* text) {
    std::string why;
    if (handedOver) return Copied("the page is already starting from another save");
    if (!PrefStore::Import(text ? text : "", why)) return Copied(why);
    handedOver = true;
    emscripten_pause_main_loop();
    return Copied("");
}
}
