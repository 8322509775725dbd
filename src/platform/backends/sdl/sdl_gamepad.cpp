/*
 * Turns controller events into key presses by way of two tables, button to action and action to
 * key. Handle sorts the events; adding and removing keep the map of open pads, and button events
 * keep the map of held keys. Both maps use SDL's instance id, so the pads do not mix up their
 * buttons. A press records its key before sending it, and the release or the unplugging takes that
 * record out again.
 */
#include "platform/backends/sdl/sdl_gamepad.h"

#include <string>

#include "platform/base/event_log.h"
#include "platform/base/log.h"

PadAction PadActionOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadAction::StrikeLeft;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadAction::StrikeRight;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return PadAction::Back;
        case SDL_CONTROLLER_BUTTON_A:
            return PadAction::Confirm;
        default:
            return PadAction::None;
    }
}

KeyCode KeyOfPadAction(PadAction action) {
    switch (action) {
        // SideKey takes the side as a sign, -1 for left and 1 for right, and is asked at each
        // press, so a remapped strike applies from the next one.
        case PadAction::StrikeLeft:
            return Input::SideKey(-1);
        case PadAction::StrikeRight:
            return Input::SideKey(1);
        case PadAction::Back:
            return KeyCode::Escape;
        case PadAction::Confirm:
            return KeyCode::Return;
        default:
            return KeyCode::None;
    }
}

SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::Added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while the removed and button events carry the
    // instance id, so the id is fetched here to serve as the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {  // announced twice
        // SDL counts the opens of a device, so this gives back only the second one and the stored
        // pad stays usable.
        SDL_GameControllerClose(pad);
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    EventLog::Emit("gamepad_added", {{"id", static_cast<int>(id)}, {"name", name ? name : ""}});
}

void SdlGamepads::Removed(SDL_JoystickID id) {
    // Held keys go first, before the early return below, so they are released even if the pad is
    // not in the open map.
    for (auto it = held_.begin(); it != held_.end();)
        if (it->first.first == id) {
            Input::KeyUp(it->second);
            it = held_.erase(it);
        } else {
            ++it;
        }
    auto pad = open_.find(id);
    if (pad == open_.end()) return;
    SDL_GameControllerClose(pad->second);
    open_.erase(pad);
    EventLog::Emit("gamepad_removed", {{"id", static_cast<int>(id)}});
}

void SdlGamepads::Button(SDL_JoystickID id, Uint8 button, bool down) {
    const auto where = std::make_pair(id, button);
    if (!down) {
        auto it = held_.find(where);
        // Buttons without an action were never recorded, so their release ends here.
        if (it == held_.end()) return;
        Input::KeyUp(it->second);
        held_.erase(it);
        return;
    }
    const KeyCode key = KeyOfPadAction(PadActionOf(static_cast<SDL_GameControllerButton>(button)));
    if (key == KeyCode::None || held_.count(where)) return;
    held_[where] = key;
    Input::KeyDown(key);
}
