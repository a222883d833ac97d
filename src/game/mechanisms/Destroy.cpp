/*
 * Leaves the timed removal to the engine and lowers the alpha on each update until then. OnEnable
 * collects what can fade, and Update does nothing until StartDestroy sets isDestroying.
 */
#include "game/mechanisms/Destroy.hpp"

#include "platform/render/ShapeSprite.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

void Destroy::OnEnable() {
    sprite = gameObject().GetComponent<platform::Image>();
    // Emptied first, so enabling the component again does not list a shape twice and fade it at
    // double rate.
    normalSprite.clear();
    for (platform::ShapeSprite* shape : gameObject().GetComponents<platform::ShapeSprite>())
        normalSprite.emplace_back(shape);
    if (autoDestroy) StartDestroy();
}

void Destroy::StartDestroy() {
    engine().Destroy(gameObject(), Life);
    isDestroying = true;
}

void Destroy::Update() {
    if (!isDestroying) return;
    float fall = FadeIntensity * static_cast<float>(engine().time().deltaTime) * 2;
    if (platform::Image* image = sprite.Get()) {
        image->color.a -= fall;
        return;
    }
    for (const auto& shape : normalSprite) {
        if (platform::ShapeSprite* part = shape.Get()) part->color.a -= fall;
    }
}

}  // namespace kippo::game
