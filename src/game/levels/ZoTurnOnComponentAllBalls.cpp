#include "game/levels/ZoTurnOnComponentAllBalls.hpp"

#include "game/core/BallTags.hpp"
#include "game/levels/ComponentSwitch.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ZoTurnOnComponentAllBalls::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    SetAllEnabled(component, State);
    // Marked at once: a second ball arriving in the same step finds the object already going.
    engine().Destroy(gameObject());
}

}  // namespace kippo::game
