#include "game/levels/ZoStar.hpp"

#include "game/core/BallTags.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ZoStar::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) CollectStar();
}

void ZoStar::CollectStar() {
    platform::BoxCollider2D* box = gameObject().GetComponent<platform::BoxCollider2D>();
    if (!box || !box->enabled()) return;  // collected already, within the same step
    if (!particleEffect.empty() && engine().templates().Contains(particleEffect))
        engine().Instantiate(particleEffect, transform().position());
    // Switched off now, so it leaves the world at once; the component itself goes at the end
    // of the frame.
    box->SetEnabled(false);
    engine().Destroy(*box);
    engine().Destroy(gameObject(), kRemoveDelay);
}

}  // namespace kippo::game
