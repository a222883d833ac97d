#pragma once

#include <functional>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::platform {

// A button that switches on and off with each click (a tab, a settings switch). Its graphic (a
// check mark, a tab's highlight) is shown while it is on.
class Toggle : public Button {
public:
    std::function<void(bool isOn)> onValueChanged;
    Handle<GameObject> graphic;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged only when the value changes.
    void SetIsOn(bool on);

protected:
    // The graphic follows at the end of each frame too, so it is right after the toggle is shown.
    void LateUpdate() override {
        Button::LateUpdate();
        ShowGraphic();
    }
    void Clicked() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace kippo::platform
