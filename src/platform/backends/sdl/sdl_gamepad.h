#pragma once
#include <SDL.h>

#include <map>
#include <utility>

#include "platform/input/input.h"

// What a game controller's button does: a strike on a side, the back key or a confirm. Everything
// else on the pad does nothing.
enum class PadAction { None, StrikeLeft, StrikeRight, Back, Confirm };

// The pad's table: the shoulder buttons and the d-pad's left and right strike on their sides, B and
// Start are the back key (Start pauses a battle as Escape does), A confirms as Enter.
PadAction PadActionOf(SDL_GameControllerButton button);

// The key an action stands for in the game's input: a strike presses the key the player put that
// side's strike on (the arrow keys unless remapped), Back presses Escape, Confirm presses Enter.
KeyCode KeyOfPadAction(PadAction action);

// The window's game controllers: opened as they are plugged in (SDL announces those already there
// as added too) and closed when pulled out, their buttons fed to the engine's input as keys. A pad
// pulled out with a button held lets that key go, so nothing stays pressed.
class SdlGamepads {
public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Feeds one controller event to the engine; true when it was one.
    bool Handle(const SDL_Event& e);
    int openCount() const { return static_cast<int>(open_.size()); }

private:
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID id);
    void Button(SDL_JoystickID id, Uint8 button, bool down);

    std::map<SDL_JoystickID, SDL_GameController*> open_;
    // The key each held button pressed, so its release lets go of the same key even if the
    // strikes were remapped meanwhile.
    std::map<std::pair<SDL_JoystickID, Uint8>, KeyCode> held_;
};
