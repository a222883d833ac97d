#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

// The camera's shake, with its settings set per scene. It only plans the shake; the CameraRig on
// the same object applies it on top of the followed position, so the camera comes back exactly
// to rest when a shake ends. Shakes are drawn from a random sequence seeded by `seed`: the same
// shakes come in the same order on every run. Shakes that overlap add up.
class CameraShake : public Component {
public:
    double duration = 0.5;              // seconds of game time
    glm::vec2 strength{0.3f, 0.3f};     // largest displacement along x and y, world units
    float vibrato = 20;                 // direction changes a second
    float randomness = 45;              // degrees (0..180) a new direction may stray from straight back
    float smoothness = 0.5f;            // 0..1: share of each swing spent travelling (0 jumps)
    float angle = 0;                    // degrees: direction of the first displacement
    float rotation = 0;                 // degrees of roll at full strength (0: no roll)
    std::uint32_t seed = 1;

    // One shake with the settings above, starting now.
    void Shake();
    void StopShaking() { shakes_.clear(); }
    bool shaking() const { return !shakes_.empty(); }

    struct Offset {
        glm::vec2 position{0};
        float roll = 0;  // degrees about z
    };
    // The displacement at game time `now`; shakes over by then are dropped, and with none left the
    // offset is exactly zero.
    Offset Sample(double now);

    void Awake() override;

private:
    struct Point {
        glm::vec2 position;
        float roll;
    };
    struct Plan {
        double start;
        double duration;
        float smoothness;
        std::vector<Point> points;  // from rest, through the swings, back to rest
    };
    static Offset At(const Plan& plan, double elapsed);
    float Uniform(float low, float high);

    std::mt19937 random_{1};
    std::vector<Plan> shakes_;
};

}  // namespace kippo::platform
