#pragma once

#include <functional>
#include <string>

#include "content/MenuLook.hpp"
#include "game/menus/IMenuController.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusGroup.hpp"

namespace kippo::content::menus {

// Canvas orders of the world-map menus.
inline constexpr int kMenuLayer = 10;
inline constexpr int kSubMenuLayer = 20;  // the level selection opens over the carousel

// A button action on a target that may be gone by the time it is pressed.
template <class T, class F>
std::function<void()> On(T* target, F action) {
    platform::Handle<T> handle(target);
    return [handle, action] {
        if (T* live = handle.Get()) action(*live);
    };
}

// A button that moves its menu on to `to`.
template <class T>
std::function<void()> SwitchTo(T& from, game::IMenuController* to) {
    platform::Handle<game::IMenuController> target(to);
    return On(&from, [target](T& menu) { menu.SwitchNextMenu(target.Get()); });
}

// The object a menu switch moves to: its controller on a canvas of its own, hidden until shown,
// with a focus group so arrows and Enter reach its buttons.
template <class T>
T& MakeMenu(platform::Engine& engine, platform::GameObject& parent, const char* name, int layer = kMenuLayer) {
    platform::GameObject& object = look::MenuCanvas(engine, parent, name, layer);
    object.AddComponent<platform::FocusGroup>();
    return object.AddComponent<T>();
}

// The arrow at the top left that goes back to the menu this one came from.
inline void BackButton(platform::Engine& engine, platform::GameObject& menu, const std::string& control,
                       game::IMenuController& controller) {
    platform::Button& back =
        look::ArrowButton(engine, menu, control, look::At({24, -20}, {104, 92}, {0, 1}), -1, look::kGrape);
    back.onClick = On(&controller, [](game::IMenuController& m) { m.SwitchPreviousMenu(); });
}

}  // namespace kippo::content::menus
