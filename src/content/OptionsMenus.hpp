#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {
class IMenuController;
}

namespace kippo::content {

struct OptionsMenus {
    game::IMenuController* options = nullptr;   // volumes, window, comfort
    game::IMenuController* controls = nullptr;  // the key and controller bindings
};

// The desktop options, reached by the settings menu's "More" button: the volume sliders (the
// settings' on/off switches still mute), full screen, reduce motion and when to show the touch
// controls; from there the controls page rebinds each of the HUD's actions to a key or a
// controller button, refuses one that is taken, and puts the defaults back. Every button works
// by mouse, touch, the arrows and Enter, or the d-pad and A.
OptionsMenus BuildOptionsMenus(platform::Engine& engine, platform::GameObject& parent, game::IMenuController& settings);

}  // namespace kippo::content
