/*
 * Turns the object by a fixed amount per physics step, not scaled by the step's length.
 */
#include "game/mechanisms/ZoObjectRotate.hpp"

#include "platform/scene/Transform.hpp"

namespace kippo::game {

void ZoObjectRotate::FixedUpdate() {
    transform().Rotate(Rotation);
}

}  // namespace kippo::game
