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
    if (Rider* known = Find(*body)) {
        known->touching = true;  // back from a switch-off: its velocity is still its speed over the platform
        return;
    }
    if (collision.normal.y > kStandingNormal) return;
    riders_.push_back({*body, true});
    body->SetVelocity(body->velocity() - platformVelocity);
}

void PlatformRiders::OnContactEnded(const platform::Collision& collision, glm::vec2 platformVelocity) {
    platform::Rigidbody2D* body = collision.rigidbody;
    Rider* rider = body ? Find(*body) : nullptr;
    if (!rider) return;
    if (!body->simulated()) {
        rider->touching = false;
        return;
    }
    riders_.erase(riders_.begin() + (rider - riders_.data()));
    body->SetVelocity(body->velocity() + platformVelocity);
}

void PlatformRiders::Carry(glm::vec2 step) {
    std::erase_if(riders_, [](const Rider& r) { return !r.body.Get(); });
    for (const Rider& rider : riders_) {
        platform::Rigidbody2D* body = rider.body.Get();
        if (rider.touching && body->simulated()) body->transform().Translate(glm::vec3(step, 0.0f));
    }
}

bool PlatformRiders::Carries(const platform::Rigidbody2D& body) const {
    return std::any_of(riders_.begin(), riders_.end(), [&body](const Rider& r) { return r.body.Get() == &body; });
}

PlatformRiders::Rider* PlatformRiders::Find(const platform::Rigidbody2D& body) {
    auto it = std::find_if(riders_.begin(), riders_.end(), [&body](const Rider& r) { return r.body.Get() == &body; });
    return it == riders_.end() ? nullptr : &*it;
}

}  // namespace kippo::game
