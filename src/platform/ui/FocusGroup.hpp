#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Button;
class Engine;
class UiLayout;

// Keyboard and controller navigation over a menu's buttons: the arrows move the focus between
// the group's active, interactable buttons (its object's and its children's), Enter presses the
// focused one. Only the active group with the highest priority navigates, the one enabled last
// among equals, so a popup's group takes over from its menu while it is open; and no group
// drawn beneath an open Dimmer does, so a popup without a group leaves nothing to steer.
class FocusGroup : public Component {
public:
    int priority = 0;
    glm::vec4 highlightColor{1.0f, 0.85f, 0.2f, 1};  // the frame drawn round the focused button

    // In hierarchy order.
    std::vector<Button*> Buttons() const;
    Button* focused() const;
    void Focus(Button* button);
    // Moves the focus one step in a screen direction (x right, y down): to the nearest button that
    // way, else to the next (right, down) or previous (left, up) in order, wrapping. With nothing
    // focused yet, focuses the first button.
    void Move(glm::ivec2 direction, const UiLayout& layout);
    // Enter down and up: presses and clicks the focused button; a first Enter only focuses.
    void Press(bool down);
    // Lets go of a button Enter holds, without a click.
    void CancelPress();

    static FocusGroup* Active(const UiLayout& layout);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Button> focused_;
    Handle<Button> pressed_;
    std::uint64_t enabledSerial_ = 0;
};

}  // namespace kippo::platform
