/*
 * Translates each SDL event into a call on PointerInput or InputBindings, or into an Action
 * returned for the window loop to carry out. Handle is the entry point: mouse and touch positions
 * are converted to drawing pixels and passed on as pointers, while keys and pad buttons go through
 * Key and PadButton. The router keeps two tables of its own, the finger slots that give each touch
 * a steady pointer id, and the open controllers by instance id. Losing focus ends every held
 * pointer and binding and empties the slots.
 */
#include "platform/input/SdlEventRouter.hpp"

#include <algorithm>

#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::platform {

// Closes the controllers still plugged in, so SDL must still be running here. Copying is deleted,
// which keeps two routers from closing the same pad.
SdlEventRouter::~SdlEventRouter() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Scales by the ratio of screen pixels to window points: in a window 800 points wide with a
// 1600-pixel screen, x = 100 becomes 200. With an unknown window or a zero size there is no ratio,
// and the point is returned unchanged.
glm::vec2 SdlEventRouter::ToScreen(Uint32 windowId, float x, float y) const {
    glm::vec2 screen(engine_.Service<Screen>().size());
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * screen.x / static_cast<float>(w), y * screen.y / static_cast<float>(h)};
}

// A finger keeps its slot while others come and go, since a lifted finger leaves a gap and the
// list never shifts. With A in slot 0 and B in slot 1, lifting A leaves B at 1, and the next
// finger takes 0. Without `take`, an unknown finger gives -1.
int SdlEventRouter::FingerSlot(SDL_FingerID finger, bool take) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i);
    }
    if (!take) return -1;
    auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), std::nullopt);
    *free = finger;
    return static_cast<int>(free - fingers_.begin());
}

// With the slots cleared, a finger still on the glass no longer maps to a pointer, so its later
// motion and lift are ignored until it touches down again.
void SdlEventRouter::ReleaseEverything() {
    engine_.Service<PointerInput>().CancelAll();
    engine_.Service<InputBindings>().ReleaseAll();
    fingers_.clear();
}

SdlEventRouter::Action SdlEventRouter::Key(const SDL_KeyboardEvent& key, bool down) {
    // A held key sends repeated down events; dropping them keeps Escape to one BackDown and F11 to
    // one toggle per press.
    if (key.repeat) return Action::None;
    SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return down ? Action::BackDown : Action::BackUp;
    if (code == SDLK_F11) return down ? Action::ToggleFullscreen : Action::None;
    if (code == SDLK_F12) return down ? Action::Screenshot : Action::None;
    // Only keys not claimed above reach the bindings, so Escape, F11 and F12 cannot double as game
    // controls.
    InputBindings& bindings = engine_.Service<InputBindings>();
    down ? bindings.KeyDown(code) : bindings.KeyUp(code);
    return Action::None;
}

SdlEventRouter::Action SdlEventRouter::PadButton(Uint8 button, bool down) {
    auto b = static_cast<SDL_GameControllerButton>(button);
    if (b == SDL_CONTROLLER_BUTTON_B) return down ? Action::BackDown : Action::BackUp;
    InputBindings& bindings = engine_.Service<InputBindings>();
    down ? bindings.PadButtonDown(b) : bindings.PadButtonUp(b);
    return Action::None;
}

SdlEventRouter::Action SdlEventRouter::Handle(const SDL_Event& event) {
    PointerInput& pointers = engine_.Service<PointerInput>();
    switch (event.type) {
        case SDL_KEYDOWN:
            return Key(event.key, true);
        case SDL_KEYUP:
            return Key(event.key, false);

        // Touches also arrive as made-up mouse events; the finger events are the real ones.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a pointer.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 at = ToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y));
                event.type == SDL_MOUSEBUTTONDOWN ? pointers.Down(Controls::kMouse, at)
                                                  : pointers.Up(Controls::kMouse, at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointers.Move(Controls::kMouse, ToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            // One notch up (preciseY = 1) becomes an amount of -40 on y, and fractional notches
            // from smooth wheels scale along with it.
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                glm::vec2 at = ToScreen(event.wheel.windowID, static_cast<float>(event.wheel.mouseX),
                                        static_cast<float>(event.wheel.mouseY));
                // A notch away from the player shows what lies above: the content moves down.
                pointers.Wheel(at, -kWheelStep * glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
            }
            break;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window; the screen is in drawing pixels.
            glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(engine_.Service<Screen>().size());
            // Only a touch-down may claim a slot. Motion or a lift from a finger without one is
            // dropped below.
            int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            Controls::Holder id = Controls::Finger(slot);
            if (event.type == SDL_FINGERDOWN) pointers.Down(id, at);
            if (event.type == SDL_FINGERMOTION) pointers.Move(id, at);
            if (event.type == SDL_FINGERUP) {
                pointers.Up(id, at);
                // The slot is freed only after Up has ended its pointer, so the next finger can
                // take over the same id.
                fingers_[static_cast<size_t>(slot)].reset();
            }
            break;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index when a pad is added but an instance id when it is removed,
            // so the map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Controllers that were never opened are not in the map, and their removal changes
            // nothing.
            if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                engine_.Service<InputBindings>().PadLost();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            return PadButton(event.cbutton.button, true);
        case SDL_CONTROLLERBUTTONUP:
            return PadButton(event.cbutton.button, false);
        case SDL_CONTROLLERAXISMOTION:
            // Brings SDL's signed 16-bit axis value to a scale where full deflection is 1: 32767
            // gives 1 and 16384 about 0.5.
            engine_.Service<InputBindings>().PadAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                                                     static_cast<float>(event.caxis.value) / 32767.0f);
            break;

        case SDL_WINDOWEVENT:
            // Keys and fingers held when the window loses focus never report their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        default:
            break;
    }
    return Action::None;
}

}  // namespace kippo::platform
