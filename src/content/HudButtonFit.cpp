/*
 * Works out two answers on each Apply, whether thumbs play the game and whether the buttons are
 * drawn, and restyles every listed button when either differs from the last fit. Place, size, lip,
 * shine and opacity all follow from those two answers.
 */
#include "content/HudButtonFit.hpp"

#include "game/state/PlayerOptions.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::content {
namespace {

// Looks at direct children only and returns the first of that name, or null, which Show accepts.
platform::GameObject* Child(platform::GameObject& parent, std::string_view name) {
    for (platform::Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
    }
    return nullptr;
}

void Show(platform::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void HudButtonFit::Add(platform::GameObject& holder, glm::vec2 thumbs, glm::vec2 desktop, float desktopScale) {
    // The holder stands a little below its face's place, reaching down over the lip.
    glm::vec2 shift = glm::vec2(holder.transform().localPosition()) - thumbs;
    // With thumbs at (100, 100) and the holder at (100, 94), the shift is (0, -6), so a desktop
    // place of (80, 80) is stored as (80, 74).
    buttons.push_back({&holder, thumbs + shift, desktop + shift, desktopScale});
}

bool HudButtonFit::PlayedByThumbs(platform::Engine& engine) {
    glm::vec2 screen(engine.Service<platform::Screen>().size());
    // At 1080 high the limit is 2106 wide: 2340 counts as a phone, 1920 doesn't. Multiplying
    // instead of dividing also copes with a height of zero.
    return screen.x >= kPhoneAspect * screen.y || engine.Service<platform::PointerInput>().fingersUsed();
}

bool HudButtonFit::Shown() {
    std::uint64_t keys = engine().Service<platform::InputBindings>().keyOrPadPresses();
    std::uint64_t pointers = engine().Service<platform::PointerInput>().presses();
    // A changed count means new input since the last call. When both changed in one frame the
    // pointer wins, being tested second. The counts are followed under every option, so a switch
    // to Auto starts from the latest input.
    if (keys != keyPresses_) keysInUse_ = true;
    if (pointers != pointerPresses_) keysInUse_ = false;
    keyPresses_ = keys;
    pointerPresses_ = pointers;
    switch (engine().Service<game::PlayerOptions>().touchControls()) {
        case game::PlayerOptions::TouchControls::Always: return true;
        case game::PlayerOptions::TouchControls::Never: return false;
        case game::PlayerOptions::TouchControls::Auto: break;
    }
    return !keysInUse_;
}

void HudButtonFit::Apply() {
    Fitted fitted{PlayedByThumbs(engine()), Shown()};
    // The first call always fits, since nothing is applied yet. A button added after a fit keeps
    // its look until one of the two answers changes.
    if (applied_ == fitted) return;
    applied_ = fitted;
    for (const Fit& fit : buttons) Look(fit, fitted);
}

void HudButtonFit::Look(const Fit& fit, Fitted fitted) {
    platform::GameObject* holder = fit.button.Get();
    if (!holder) return;
    bool thumbs = fitted.thumbs;
    platform::Transform& t = holder->transform();
    t.SetLocalPosition({thumbs ? fit.thumbOffset : fit.desktopOffset, t.localPosition().z});
    // Hidden by drawing it at no size: still active, so its keys still press it.
    float scale = !fitted.shown ? 0.0f : thumbs ? 1.0f : fit.desktopScale;
    t.SetLocalScale({scale, scale, 1});
    // See-through, the face alone: its lip and sheen would show through it.
    Show(Child(*holder, "Lip"), thumbs);
    if (platform::GameObject* face = Child(*holder, "Face")) Show(Child(*face, "Shine"), thumbs);
    if (auto* button = holder->GetComponent<platform::Button>()) {
        // Only the alpha is replaced, so the button keeps its own colour.
        glm::vec4 color = button->defaultColor();
        color.a = thumbs ? 1.0f : kDesktopAlpha;
        button->SetDefaultColor(color);
    }
}

}  // namespace kippo::content
