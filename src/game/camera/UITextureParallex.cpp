/*
 * Scrolls a texture and its clone in a seamless loop. Start measures the width and remembers the
 * starting place; Update first wraps both when due, then moves both by one frame's step.
 */
#include "game/camera/UITextureParallex.hpp"

#include "platform/render/PictureSprite.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::game {

void UITextureParallex::Start() {
    if (const auto* rect = gameObject().GetComponent<platform::UiRect>()) {
        // Local position is in the parent's units, so the size is scaled to match.
        _width = rect->size.x * transform().localScale().x;
    } else if (const auto* picture = gameObject().GetComponent<platform::PictureSprite>()) {
        _width = picture->Width() * transform().localScale().x;
    }
    _initialPosition = transform().localPosition();
}

void UITextureParallex::Update() {
    platform::GameObject* clone = _clone.Get();
    // Starting at x 0 with a width of 8, the wrap comes once x is below -8.
    if (_initialPosition.x > transform().localPosition().x + _width) {
        transform().SetLocalPosition(_initialPosition);
        if (clone) clone->transform().SetLocalPosition(_initialPosition + glm::vec3(_width, 0, 0));
    }
    // A speed of 1 over a 0.02 s frame gives -0.002.
    _movement = glm::vec3(-ParallaxSpeed / 10 * static_cast<float>(engine().time().deltaTime), 0, 0);
    // Each along its own axes, as a turned or mirrored widget would expect.
    if (clone)
        clone->transform().SetLocalPosition(clone->transform().localPosition() +
                                            clone->transform().localRotation() * _movement);
    transform().SetLocalPosition(transform().localPosition() + transform().localRotation() * _movement);
}

}  // namespace kippo::game
