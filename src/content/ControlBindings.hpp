#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// The HUD's actions a player can bind to other keys and controller buttons, their defaults,
// and the player's own choices, kept in the player's options. A key or button serves one action
// only; the back key (Escape, the controller's B), full screen and screenshot (F11, F12), Enter
// (presses a menu's button), the ball panels' 1 to 5 and shoulder buttons are never bound.
class ControlBindings {
public:
    struct Action {
        const char* name;     // "Jump": the options' key is "Keys.Jump" / "Pad.Jump"
        const char* label;    // as the settings screen shows it
        const char* control;  // the on-screen control it presses
        std::vector<SDL_Keycode> keys;
        SDL_GameControllerButton button;
    };
    // Left, Right, Jump, Power, Pause, with their default keys and buttons.
    static const std::vector<Action>& Actions();

    // In force now: the player's choice where there is one, else the default.
    static std::vector<SDL_Keycode> Keys(platform::Engine& engine, const Action& action);
    static SDL_GameControllerButton Button(platform::Engine& engine, const Action& action);
    // "Space, W, Up"; "Start".
    static std::string KeysText(platform::Engine& engine, const Action& action);
    static std::string ButtonText(platform::Engine& engine, const Action& action);

    // Binds `action` to that key (or button) alone (stored as the key's name, names one a line) and applies it.
    // Refused, with the reason a player reads ("Space already does Jump"), when another action or the game itself holds
    // it; empty when done.
    static std::string BindKey(platform::Engine& engine, const Action& action, SDL_Keycode key);
    static std::string BindButton(platform::Engine& engine, const Action& action, SDL_GameControllerButton button);
    // Forgets the player's choices.
    static void ResetToDefaults(platform::Engine& engine);

    // Binds every action's keys, buttons (and, for steering, the left stick) in the engine's
    // input bindings.
    static void Apply(platform::Engine& engine);
};

}  // namespace kippo::content
