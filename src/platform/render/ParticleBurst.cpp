/*
 * Adds particles at the object's origin, moves and ages them on each update, and draws each with a
 * size and colour worked out from its age, so only position, velocity and age are stored per
 * particle.
 */
#include "platform/render/ParticleBurst.hpp"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "platform/render/Painter.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::platform {

float ParticleBurst::Random01() {
    // From the top 24 bits, so the same seed gives the same numbers with any standard library.
    return static_cast<float>(rng_() >> 8) / 16777216.0f;
}

void ParticleBurst::Emit(int particles) {
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    for (int i = 0; i < particles; ++i) {
        // With direction 90 and spread 360 the angle falls between -90 and 270 degrees.
        float angle = glm::radians(direction + (Random01() - 0.5f) * spread);
        float speed = speedMin + (speedMax - speedMin) * Random01();
        particles_.push_back({{0, 0}, speed * glm::vec2(std::cos(angle), std::sin(angle)), 0});
    }
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Update() {
    auto dt = static_cast<float>(engine().time().deltaTime);
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(Painter& painter, const Frame& frame) {
    for (const Particle& p : particles_) {
        // A lifetime of zero would divide by zero, so such particles count as fully aged.
        float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        float size = startSize + (endSize - startSize) * t;
        if (size <= 0) continue;
        glm::mat3 m = frame.toScreen;
        // Only the origin column changes: particles move but keep the object's rotation and scale.
        m[2] = frame.toScreen * glm::vec3(p.position, 1);
        painter.DrawShape(shape, glm::vec2(size), m, glm::mix(startColor, endColor, t));
    }
}

}  // namespace kippo::platform
