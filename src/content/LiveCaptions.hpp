#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::platform {
class Button;
}

namespace kippo::content {

// Texts and bars of a menu that follow values kept elsewhere (the player's options), brought up
// to date on every frame, so whatever changed them (a button, a key, a test) shows at once.
class LiveCaptions : public platform::Component {
public:
    std::vector<std::function<void()>> refresh;

    // Sets the caption of a look::PushButton (its text and the text's shadow).
    static void SetCaption(platform::Button& button, const std::string& text);

protected:
    void OnEnable() override { Update(); }
    void Update() override {
        for (const auto& step : refresh) step();
    }
};

}  // namespace kippo::content
