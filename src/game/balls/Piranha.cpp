/*
 * Throws the ball up by jumpForce plus 35, with the normal jump's kick towards the held side.
 */
#include "game/balls/Piranha.hpp"

#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void Piranha::PiranhaSpecialMove() {
    RunSpecialMove(kSpecialPowerCoolDown, [this](platform::Rigidbody2D& body) {
        body.AddForce({0, jumpForce + 35}, platform::ForceMode::Impulse);
        AddSideKick();
    });
}

}  // namespace kippo::game
