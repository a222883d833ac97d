#pragma once

#include <box2d/b2_math.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's 3D transforms and Box2D's plane, shared by the physics
// components. The plane is the world's x-y plane; angles in Box2D are radians about +z.
namespace kippo::platform::physics {

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool IsFinite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The turn of a rotation about +z, read from where it takes the x axis.
inline float PlanarAngle(const glm::quat& rotation) {
    glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

inline glm::quat FromPlanarAngle(float radians) {
    return glm::angleAxis(radians, glm::vec3(0, 0, 1));
}

// The same turn from its cosine and sine, which Box2D keeps for every body: no trigonometry
// per body per step. The larger of the two half-angle terms comes from a root, the other from
// the sine, so the result stays accurate all the way round.
inline glm::quat FromPlanarRotation(float cosine, float sine) {
    if (cosine >= 0) {
        float w = std::sqrt(0.5f * (1 + cosine));
        return {w, 0, 0, sine / (2 * w)};
    }
    float z = std::sqrt(0.5f * (1 - cosine));
    return {sine / (2 * z), 0, 0, z};
}

// `angle` moved by whole turns to lie within half a turn of `near`, so a rolling body keeps a
// continuous angle (and drawing does not spin back) when its object is placed by hand.
inline float NearestEquivalentAngle(float angle, float near) {
    constexpr float kTurn = 6.28318530718f;
    float delta = std::remainder(angle - near, kTurn);
    return near + delta;
}

}  // namespace kippo::platform::physics
