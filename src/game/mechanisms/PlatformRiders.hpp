#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Rigidbody2D;
struct Collision;
}  // namespace kippo::platform

namespace kippo::game {

// The bodies standing on a platform that moves by placing its transform. Such a platform has no
// speed of its own in the physics world, so friction would never take a rider along: the ground
// slides out from under a ball standing on it. The platform moves its riders by its own step
// instead, so on it they roll as they would on still ground.
//
// A rider's own velocity is then its speed over the platform: boarding a running platform takes
// the platform's speed off it, leaving gives it back (a jump from a running cart carries on at
// the cart's speed). A touch that flickers off and on therefore changes nothing, and neither
// does a body switched off and on again by a pause.
//
// A platform may have several solid parts (a cart's deck and the bumper at its front). A rider
// stays aboard while it touches any of them: a ball pressed against the bumper that bounces off
// the deck for a moment is still in the cart's frame, so the bumper, which stands still in that
// frame, does not stop it as if it were a wall rushing past.
class PlatformRiders {
public:
    // A body that starts touching the platform from above (not one pushed at its side) rides it.
    void OnContactBegan(const platform::Collision& collision, glm::vec2 platformVelocity);
    void OnContactEnded(const platform::Collision& collision, glm::vec2 platformVelocity);
    // Moves every rider by the platform's step, in world metres.
    void Carry(glm::vec2 step);
    bool Carries(const platform::Rigidbody2D& body) const;

private:
    // Every dynamic body touching the platform, riding it or not: a body that came at the side
    // and then settled on top rides from then on, and leaves only once it touches no part.
    struct Toucher {
        platform::Handle<platform::Rigidbody2D> body;
        int touches = 0;  // parts of the platform it touches; all end while its body is switched off
        bool riding = false;
    };
    Toucher* Find(const platform::Rigidbody2D& body);

    std::vector<Toucher> touchers_;
};

}  // namespace kippo::game
