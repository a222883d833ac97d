#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/input/Controls.hpp"
#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Engine;
class FocusGroup;

// Keys and controller inputs bound to on-screen controls by name ("Hud/Right"): a bound key
// presses that button through Controls while it is held, with every rule of the button (a hidden
// or non-interactable button takes nothing). The content sets the table. A key whose control is
// not on screen falls through to menu navigation: the arrows, the d-pad and the stick move the
// focus of the active FocusGroup, Enter and the A button press the focused button.
class InputBindings : public EngineService {
public:
    enum class Stick { Left, Right, Up, Down };  // the left stick pushed that way

    explicit InputBindings(Engine& engine) : engine_(engine) {}

    void BindKey(SDL_Keycode key, std::string control);
    void BindPadButton(SDL_GameControllerButton button, std::string control);
    void BindStick(Stick direction, std::string control);
    void Clear() { bindings_.clear(); }
    // Drops every key, button and stick bound to `control`, to bind it anew.
    void UnbindControl(std::string_view control);
    // A key, button or stick held down while `control` cannot take it (a loading screen over
    // the HUD, the HUD not yet shown) presses it as soon as it can, while still held: a player
    // holding Right as a level appears rolls at once. For steering controls; a jump or a menu
    // button pressed unseen is better dropped. So too when the control let go of a key still held
    // because it was hidden (the pause menu, the level-end menus before a revive).
    void PressOnceShown(std::string control) { pressOnceShown_.insert(std::move(control)); }
    // Presses what waits so, where the control can take it now; once per frame, after the events.
    void PressWaiting();

    // The next key or controller button that goes down is handed to `capture` instead of
    // pressing anything (a settings screen waiting for the key to bind); one press only. The
    // back key is not captured: it still leaves the screen, and CancelCapture forgets the wait.
    struct Captured {
        std::optional<SDL_Keycode> key;
        std::optional<SDL_GameControllerButton> button;
    };
    void CaptureNext(std::function<void(Captured)> capture) { capture_ = std::move(capture); }
    void CancelCapture() { capture_ = {}; }
    bool capturing() const { return static_cast<bool>(capture_); }

    // Counts every key and controller input that went down; the HUD hides its on-screen
    // buttons for players who use them.
    std::uint64_t keyOrPadPresses() const { return keyOrPadPresses_; }

    // True when the input went to a control or to menu navigation.
    bool KeyDown(SDL_Keycode key);
    bool KeyUp(SDL_Keycode key);
    bool PadButtonDown(SDL_GameControllerButton button);
    bool PadButtonUp(SDL_GameControllerButton button);
    // The stick counts as pushed past half way and as back below a third.
    void PadAxis(SDL_GameControllerAxis axis, float value);
    // Lets go of everything held (the window lost focus, the controller went away).
    void ReleaseAll();
    // A controller was pulled out: everything let go, and counted, so a level can pause for a
    // player whose controller just died in their hands.
    void PadLost() {
        ReleaseAll();
        ++padsLost_;
    }
    std::uint64_t padsLost() const { return padsLost_; }

private:
    bool Down(Controls::Holder holder, std::optional<glm::ivec2> move, bool enter);
    bool Up(Controls::Holder holder);
    void StickTo(Stick direction, bool pushed);

    Engine& engine_;
    std::map<Controls::Holder, std::string> bindings_;
    std::map<Controls::Holder, std::string> held_;             // what each holder has down
    std::map<Controls::Holder, std::string> waiting_;          // held down, its control not yet able
    std::set<std::string, std::less<>> pressOnceShown_;
    std::map<Controls::Holder, Handle<FocusGroup>> entering_;  // Enter keys down on a focus group
    std::array<bool, 4> stick_{};
    std::function<void(Captured)> capture_;
    std::uint64_t keyOrPadPresses_ = 0;
    std::uint64_t padsLost_ = 0;
};

}  // namespace kippo::platform
