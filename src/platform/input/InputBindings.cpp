/*
 * Turns key, controller button and stick events into presses of named controls, or into menu
 * navigation when no bound control takes them. Each input becomes a holder number, and Down and Up
 * do the shared work. Down records what the holder pressed, in held_ for a control or entering_
 * for a focus group, and Up undoes exactly that record. A press that was ignored may sit in
 * waiting_ until PressWaiting gets it through or the input is let go.
 */
#include "platform/input/InputBindings.hpp"

#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/UiLayout.hpp"

namespace kippo::platform {
namespace {

// Screen directions: y grows downwards, so up is (0, -1).
std::optional<glm::ivec2> KeyMove(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return glm::ivec2(-1, 0);
        case SDLK_RIGHT:
            return glm::ivec2(1, 0);
        case SDLK_UP:
            return glm::ivec2(0, -1);
        case SDLK_DOWN:
            return glm::ivec2(0, 1);
        default:
            return std::nullopt;
    }
}

std::optional<glm::ivec2> PadMove(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return glm::ivec2(-1, 0);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return glm::ivec2(1, 0);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return glm::ivec2(0, -1);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return glm::ivec2(0, 1);
        default:
            return std::nullopt;
    }
}

glm::ivec2 StickMove(InputBindings::Stick direction) {
    switch (direction) {
        case InputBindings::Stick::Left:
            return {-1, 0};
        case InputBindings::Stick::Right:
            return {1, 0};
        case InputBindings::Stick::Up:
            return {0, -1};
        case InputBindings::Stick::Down:
            return {0, 1};
    }
    return {0, 0};
}

}  // namespace

void InputBindings::BindKey(SDL_Keycode key, std::string control) {
    bindings_[Controls::Key(key)] = std::move(control);
}

void InputBindings::BindPadButton(SDL_GameControllerButton button, std::string control) {
    bindings_[Controls::PadButton(button)] = std::move(control);
}

void InputBindings::BindStick(Stick direction, std::string control) {
    bindings_[Controls::PadStick(static_cast<int>(direction))] = std::move(control);
}

// Only the table changes. A holder already down keeps its name in held_, so its release still
// reaches the control.
void InputBindings::UnbindControl(std::string_view control) {
    std::erase_if(bindings_, [control](const auto& binding) { return binding.second == control; });
}

bool InputBindings::KeyDown(SDL_Keycode key) {
    ++keyOrPadPresses_;
    if (capture_) {
        std::function<void(Captured)> capture = std::move(capture_);
        // Emptied before the call, so the callback can ask for another capture without having it
        // wiped afterwards. The captured key enters no map, so its KeyUp returns false.
        capture_ = {};
        capture(Captured{key, std::nullopt});
        return true;
    }
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return Down(Controls::Key(key), KeyMove(key), enter);
}

bool InputBindings::KeyUp(SDL_Keycode key) {
    return Up(Controls::Key(key));
}

bool InputBindings::PadButtonDown(SDL_GameControllerButton button) {
    ++keyOrPadPresses_;
    if (capture_) {
        std::function<void(Captured)> capture = std::move(capture_);
        capture_ = {};
        capture(Captured{std::nullopt, button});
        return true;
    }
    return Down(Controls::PadButton(button), PadMove(button), button == SDL_CONTROLLER_BUTTON_A);
}

bool InputBindings::PadButtonUp(SDL_GameControllerButton button) {
    return Up(Controls::PadButton(button));
}

void InputBindings::PadAxis(SDL_GameControllerAxis axis, float value) {
    // Two thresholds keep a stick near the edge from flickering: 0.6 pushes, 0.4 changes nothing,
    // 0.3 lets go. Each axis feeds two directions with opposite signs, so -0.6 on the x axis is a
    // push of 0.6 to the left.
    auto follow = [this](Stick direction, float push) {
        bool held = stick_[static_cast<size_t>(direction)];
        if (!held && push > 0.5f) StickTo(direction, true);
        if (held && push < 0.33f) StickTo(direction, false);
    };
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        follow(Stick::Left, -value);
        follow(Stick::Right, value);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        follow(Stick::Up, -value);
        follow(Stick::Down, value);
    }
}

void InputBindings::StickTo(Stick direction, bool pushed) {
    // Recorded whether or not a control takes the press, so one push is tried and counted once.
    stick_[static_cast<size_t>(direction)] = pushed;
    if (pushed) ++keyOrPadPresses_;
    Controls::Holder holder = Controls::PadStick(static_cast<int>(direction));
    if (pushed) {
        Down(holder, StickMove(direction), false);
    } else {
        Up(holder);
    }
}

bool InputBindings::Down(Controls::Holder holder, std::optional<glm::ivec2> move, bool enter) {
    if (held_.count(holder) || entering_.count(holder)) return true;  // key repeat
    if (auto it = bindings_.find(holder); it != bindings_.end()) {
        // A copy, because the setter run by Set could change bindings_ and invalidate `it`.
        std::string control = it->second;
        Controls::Result result = engine_.Service<Controls>().Set(control, true, holder);
        if (result == Controls::Result::Done) {
            waiting_.erase(holder);
            held_[holder] = std::move(control);
            return true;
        }
        // Only an existing control that refused is waited for, not an unknown name. The input
        // still goes on to menu navigation below.
        if (result == Controls::Result::Ignored && pressOnceShown_.count(control)) waiting_[holder] = control;
    }
    if (!move && !enter) return false;
    UiLayout layout = UiLayout::Build(engine_, glm::vec2(engine_.Service<Screen>().size()));
    FocusGroup* group = FocusGroup::Active(layout);
    if (!group) return false;
    // A move leaves no record, so a repeated key event for a held arrow moves the focus again.
    if (move) group->Move(*move, layout);
    if (enter) {
        group->Press(true);
        // Remembered so that the release goes to this group even if another is active by then. The
        // handle gives null if the group is gone.
        entering_[holder] = group;
    }
    return true;
}

bool InputBindings::Up(Controls::Holder holder) {
    waiting_.erase(holder);
    if (auto it = held_.find(holder); it != held_.end()) {
        // The name comes from held_, not bindings_, so rebinding while a key is down cannot leave
        // the old control pressed. The entry goes before Set runs, so a setter that calls back in
        // finds the holder already up.
        std::string control = std::move(it->second);
        held_.erase(it);
        engine_.Service<Controls>().Set(control, false, holder);
        return true;
    }
    if (auto it = entering_.find(holder); it != entering_.end()) {
        Handle<FocusGroup> group = it->second;
        entering_.erase(it);
        if (FocusGroup* g = group.Get()) g->Press(false);
        return true;
    }
    return false;
}

void InputBindings::ReleaseAll() {
    // Cleared first, so that no waiting press goes through after everything was let go.
    waiting_.clear();
    while (!held_.empty()) Up(held_.begin()->first);
    for (auto& [holder, group] : entering_) {
        // Cancelled, where a normal key release would call Press(false).
        if (FocusGroup* g = group.Get()) g->CancelPress();
    }
    entering_.clear();
    // A stick still pushed counts as a new push at its next axis event.
    stick_.fill(false);
}

void InputBindings::PressWaiting() {
    // A held key whose control let go of it when it was hidden (the pause menu over the HUD) is
    // pressed again once shown; a press the control still holds changes nothing.
    for (const auto& [holder, control] : held_) {
        if (pressOnceShown_.count(control)) engine_.Service<Controls>().Set(control, true, holder);
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (engine_.Service<Controls>().Set(it->second, true, it->first) == Controls::Result::Done) {
            // From here on the holder is an ordinary held one, and Up will release its control.
            held_[it->first] = std::move(it->second);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kippo::platform
