/*
 * Flips the state on a click: the graphic changes first, then onValueChanged is told, and onClick
 * runs last.
 */
#include "platform/ui/Toggle.hpp"

namespace kippo::platform {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (auto call = onValueChanged) call(isOn_);
}

void Toggle::Clicked() {
    SetIsOn(!isOn_);
    Button::Clicked();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
}

}  // namespace kippo::platform
