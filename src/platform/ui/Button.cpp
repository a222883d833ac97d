/*
 * Turns presses from pointers, keys and scripts into one up or down state. Press and Release keep
 * a list of holders, and outside code hears of it when the list gains its first entry or loses its
 * last. On such a change the holders are updated first, then the picture's colour, then Controls,
 * and the callbacks run last, so they see the finished state.
 */
#include "platform/ui/Button.hpp"

#include <algorithm>

#include "platform/input/Controls.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::platform {

void Button::Call(const std::function<void()>& callback) {
    // A copy: the callback may replace itself or the button's other callbacks.
    if (std::function<void()> call = callback) call();
}

void Button::SetControlName(std::string name) {
    Controls& controls = engine().Service<Controls>();
    if (!controlName_.empty()) controls.Unregister(controlName_, *this);
    controlName_ = std::move(name);
    if (controlName_.empty()) return;
    // The result tells Controls whether the press was taken. A release that comes this way counts
    // as a click.
    controls.Register(controlName_, *this, [this](bool pressed, Holder holder) {
        if (pressed) return Press(holder);
        Release(holder, true);
        return true;
    });
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // interactable_ is already false here, so an onRelease that tries to press the button again is
    // refused.
    if (!interactable_) ReleaseAll();
    ApplyColor();
}

bool Button::CoveredByBlockingCanvas() {
    const Canvas* own = gameObject().GetComponentInParent<Canvas>();
    // A button under no canvas counts as standing at order 0.
    return engine().Service<ControlBlockers>().Above(own ? own->sortingOrder : 0);
}

bool Button::Press(Holder holder) {
    if (!isActiveAndEnabled() || !interactable_ || CoveredByBlockingCanvas()) return false;
    // A repeated press by the same holder succeeds but adds no second entry, so one Release is
    // enough to let go.
    if (std::find(holders_.begin(), holders_.end(), holder) != holders_.end()) return true;
    holders_.push_back(holder);
    if (holders_.size() == 1) {
        ApplyColor();
        engine().Service<Controls>().NoteChange(controlName_, true);
        Call(onPress);
    }
    return true;
}

void Button::Release(Holder holder, bool click) {
    auto it = std::find(holders_.begin(), holders_.end(), holder);
    if (it == holders_.end()) return;
    holders_.erase(it);
    // With a finger and a key both down, lifting the finger ends here; the key's release then
    // fires onRelease, and its own `click` decides about onClick.
    if (!holders_.empty()) return;
    ApplyColor();
    engine().Service<Controls>().NoteChange(controlName_, false);
    Call(onRelease);
    if (click) Clicked();
}

void Button::ReleaseAll() {
    if (holders_.empty()) return;
    // Emptied before the callback, so an onRelease that disables the button comes back here and
    // finds nothing to do.
    holders_.clear();
    ApplyColor();
    engine().Service<Controls>().NoteChange(controlName_, false);
    Call(onRelease);
}

void Button::Clicked() {
    Call(onClick);
}

glm::vec4 Button::defaultColor() const {
    if (defaultColor_) return *defaultColor_;
    Image* image = target ? target.Get() : gameObject().GetComponent<Image>();
    return image ? image->color : glm::vec4(1);
}

void Button::SetDefaultColor(glm::vec4 color) {
    defaultColor_ = color;
    ApplyColor();
}

void Button::ApplyColor() {
    if (!target) target = gameObject().GetComponent<Image>();
    Image* image = target.Get();
    if (!image) return;
    // Taken before the first tint. Tinting image->color itself would compound each frame: 0.78,
    // then 0.61, and so on.
    if (!defaultColor_) defaultColor_ = image->color;
    glm::vec4 color = *defaultColor_;
    if (!interactable_) {
        color *= disabledTint;
    } else if (pressed()) {
        color *= pressedTint;
    }
    image->color = color;
}

}  // namespace kippo::platform
