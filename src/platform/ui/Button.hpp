#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Controls.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Image;

// An on-screen button: its object's rect takes pointers, and its name in Controls lets keys,
// the controller and scripts press it the same way. It is down while any holder (a finger, a
// key, the script) holds it: onPress fires when the first holder presses, onRelease when the
// last one lets go, and onClick as well when that holder lifted on the button rather than
// sliding off it. A hidden or non-interactable button takes no presses, and one that becomes
// hidden or non-interactable while down lets go at once, without a click. Nor does a button
// under a shown canvas that blocks the controls below it (the loading screen).
class Button : public Component {
public:
    using Holder = Controls::Holder;

    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onClick;

    // The picture's colour when up; down it is tinted, and dimmed when not interactable. Until
    // set, it is the colour the picture had when the button first coloured it. Code may change it
    // at any time (a blinking hint).
    glm::vec4 defaultColor() const;
    void SetDefaultColor(glm::vec4 color);
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledTint{0.55f, 0.55f, 0.55f, 1};
    // The picture coloured by the button: the Image of its own object unless set.
    Handle<Image> target;

    const std::string& controlName() const { return controlName_; }
    // Registers the button in Controls as "Menu/Control" at once, so the name is known (to
    // --list-ui and scripts) even while its menu is hidden.
    void SetControlName(std::string name);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool pressed() const { return !holders_.empty(); }

    // False when the button is hidden or not interactable.
    bool Press(Holder holder);
    // `click`: the holder let go on the button (lifted, key up) rather than sliding off it.
    void Release(Holder holder, bool click);
    void ReleaseAll();

protected:
    void OnDisable() override { ReleaseAll(); }
    void LateUpdate() override { ApplyColor(); }
    virtual void Clicked();

private:
    void ApplyColor();
    bool CoveredByBlockingCanvas();
    static void Call(const std::function<void()>& callback);

    std::optional<glm::vec4> defaultColor_;
    std::string controlName_;
    bool interactable_ = true;
    std::vector<Holder> holders_;
};

}  // namespace kippo::platform
