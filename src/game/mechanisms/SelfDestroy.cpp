/*
 * Hands the timed removal to the engine when enabled, unless autoDestroy is off.
 */
#include "game/mechanisms/SelfDestroy.hpp"

#include "platform/scene/Engine.hpp"

namespace kippo::game {

void SelfDestroy::OnEnable() {
    if (autoDestroy) engine().Destroy(gameObject(), Life);
}

}  // namespace kippo::game
