#include "game/balls/Dodido.hpp"

#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void Dodido::StonySpecialMove() {
    RunSpecialMove(kSpecialPowerCoolDown, [](platform::Rigidbody2D& body) {
        body.AddTorque(-100, platform::ForceMode::Impulse);  // clockwise: the spin of rolling right
        body.AddForce({300, 0}, platform::ForceMode::Impulse);
    });
}

}  // namespace kippo::game
