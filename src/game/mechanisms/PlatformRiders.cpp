#include "game/mechanisms/PlatformRiders.hpp"

#include <algorithm>

#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {
namespace {

// The contact normal points from the other body towards the platform: straight down for a body
// resting on top. Up to 60 degrees off still counts as standing on it (a ball on its edge).
constexpr float kStandingNormal = -0.5f;

}  // namespace

void PlatformRiders::OnContactBegan(const platform::Collision& collision, glm::vec2 platformVelocity) {
    platform::Rigidbody2D* body = collision.rigidbody;
    if (!body || body->bodyType() != platform::BodyType::Dynamic) return;
    Toucher* toucher = Find(*body);
    if (!toucher) toucher = &touchers_.emplace_back(Toucher{*body});
    ++toucher->touches;
    // A rider back from a switch-off keeps its velocity: it is still its speed over the platform.
    if (toucher->riding || collision.normal.y > kStandingNormal) return;
    toucher->riding = true;
    body->SetVelocity(body->velocity() - platformVelocity);
}

void PlatformRiders::OnContactEnded(const platform::Collision& collision, glm::vec2 platformVelocity) {
    platform::Rigidbody2D* body = collision.rigidbody;
    Toucher* toucher = body ? Find(*body) : nullptr;
    if (!toucher) return;
    toucher->touches = std::max(0, toucher->touches - 1);
    if (toucher->touches > 0) return;
    // Switched off (a pause): a rider is kept, not carried, until its touches come back.
    if (!body->simulated() && toucher->riding) return;
    bool wasRiding = toucher->riding;
    touchers_.erase(touchers_.begin() + (toucher - touchers_.data()));
    if (wasRiding) body->SetVelocity(body->velocity() + platformVelocity);
}

void PlatformRiders::Carry(glm::vec2 step) {
    std::erase_if(touchers_, [](const Toucher& t) { return !t.body.Get(); });
    for (const Toucher& toucher : touchers_) {
        platform::Rigidbody2D* body = toucher.body.Get();
        if (toucher.riding && toucher.touches > 0 && body->simulated())
            body->transform().Translate(glm::vec3(step, 0.0f));
    }
}

bool PlatformRiders::Carries(const platform::Rigidbody2D& body) const {
    return std::any_of(touchers_.begin(), touchers_.end(),
                       [&body](const Toucher& t) { return t.riding && t.body.Get() == &body; });
}

PlatformRiders::Toucher* PlatformRiders::Find(const platform::Rigidbody2D& body) {
    auto it =
        std::find_if(touchers_.begin(), touchers_.end(), [&body](const Toucher& t) { return t.body.Get() == &body; });
    return it == touchers_.end() ? nullptr : &*it;
}

}  // namespace kippo::game
