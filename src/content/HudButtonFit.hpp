#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// Fits the HUD's round buttons (look::IconButton) to how the game is played, on every frame, so
// a window resized or a first touch takes effect at once. Played by thumbs (a phone-shaped
// screen, or once a finger has touched the screen) they keep their full size and look. On a
// desktop-shaped screen, played with keys or the mouse, they shrink towards the corners and turn
// see-through, so they hide less of the level, and stay big enough to hit with a finger.
// The player's touch-controls option hides them (they still take the keys that press them):
// never drawn, or, on "auto", from the first key or controller input until the next touch or
// click.
class HudButtonFit : public platform::Component {
public:
    struct Fit {
        platform::Handle<platform::GameObject> button;  // the IconButton's holder
        glm::vec2 thumbOffset{0};                       // from its anchor, played by thumbs
        glm::vec2 desktopOffset{0};
        float desktopScale = 1;
    };
    std::vector<Fit> buttons;
    // Fits an IconButton placed `thumbs` from its anchor (as it was made); `desktop` is where its
    // face goes on a desktop screen.
    void Add(platform::GameObject& holder, glm::vec2 thumbs, glm::vec2 desktop, float desktopScale);

    static constexpr float kDesktopAlpha = 0.5f;
    // Screens at least this wide for their height are phones held sideways.
    static constexpr float kPhoneAspect = 1.95f;

    static bool PlayedByThumbs(platform::Engine& engine);
    // Whether the buttons are drawn now, as the last Apply left them.
    bool shown() const { return applied_ && applied_->shown; }

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    struct Fitted {
        bool thumbs;
        bool shown;
        bool operator==(const Fitted&) const = default;
    };
    void Apply();
    bool Shown();
    void Look(const Fit& fit, Fitted fitted);

    std::optional<Fitted> applied_;  // the last fit made
    std::uint64_t keyPresses_ = 0;   // the input counts last seen
    std::uint64_t pointerPresses_ = 0;
    bool keysInUse_ = false;         // a key or controller came after the last touch or click
};

}  // namespace kippo::content
