#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

namespace kippo::platform {

class Engine;

// The window side of input: turns SDL's mouse, touch, keyboard and game-controller events into
// pointer presses, key and controller bindings and menu navigation, and tells the window loop
// what is its own business (the back key, full screen, a screenshot). Escape, Android's back
// key and the controller's B button are the back key; F11 toggles full screen; F12 saves a
// screenshot into the data folder.
class SdlEventRouter {
public:
    enum class Action { None, BackDown, BackUp, ToggleFullscreen, Screenshot };

    explicit SdlEventRouter(Engine& engine) : engine_(engine) {}
    ~SdlEventRouter();
    SdlEventRouter(const SdlEventRouter&) = delete;
    SdlEventRouter& operator=(const SdlEventRouter&) = delete;

    Action Handle(const SDL_Event& event);

    static constexpr float kWheelStep = 40;  // canvas units per wheel notch

private:
    // Window coordinates (points) to drawing pixels, which differ on high-density screens.
    glm::vec2 ToScreen(Uint32 windowId, float x, float y) const;
    int FingerSlot(SDL_FingerID finger, bool take);
    Action Key(const SDL_KeyboardEvent& key, bool down);
    Action PadButton(Uint8 button, bool down);
    void ReleaseEverything();

    Engine& engine_;
    std::vector<std::optional<SDL_FingerID>> fingers_;  // slot -> the finger holding it
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace kippo::platform
