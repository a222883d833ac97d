#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/render/Drawable.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {

// A short burst of small shapes thrown out from the object's origin (a star collected, a donut
// knocked out, sparkles on a menu card). Particles live in the object's local space and move on
// game time; the seed makes every run throw them the same way.
class ParticleBurst : public Drawable {
public:
    int count = 16;
    float lifetime = 0.8f;                // seconds
    float speedMin = 1, speedMax = 3;     // local units per second
    float direction = 90;                 // degrees; 0 is +x, 90 is up
    float spread = 360;                   // degrees, centred on direction
    glm::vec2 gravity{0, -4};             // local units per second squared
    float startSize = 0.2f, endSize = 0;  // local units
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    Shape shape = Shape::Circle();
    bool playOnEnable = false;
    std::uint32_t seed = 1;

    // Throws out `count` particles.
    void Play() { Emit(count); }
    void Emit(int particles);
    void Clear() { particles_.clear(); }
    size_t liveParticles() const { return particles_.size(); }

    void Draw(Painter& painter, const Frame& frame) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
    };
    float Random01();

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;  // seeded at the first burst, after the builder set `seed`
};

}  // namespace kippo::platform
