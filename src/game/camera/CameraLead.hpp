#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace kippo::game {

// How far ahead of the ball the level camera aims, and how much wider it looks, from the ball's
// speed. At a roll the camera keeps its usual lead; a dash, a leap out of water, a spring or a
// cart at full speed carries it further ahead in the direction of travel, and past a speed a
// lead alone cannot show the landing, so the view widens a little too. Rising fast (a spring, a
// leap out of water, a power jump: a long flight) it looks up and widens the view as well, so a
// high jump, its stars and where it comes down show.
//
// Every change is eased with a critically damped spring, so the camera starts and stops
// smoothly: no snap on a bounce, a turn or a burst of speed. Reaching out is quick, so the
// landing shows in time; settling back is slower, so a landing's short stop does not make the
// view breathe. The speeds suit the level's view of 10 m; a wider screen allows a longer lead.
class CameraLead {
public:
    struct Tuning {
        glm::vec2 rest{5, 0};         // the lead at a roll, whichever way the ball goes
        float rollSpeed = 7.5f;       // m/s: up to this horizontal speed the lead stays at rest
        float leadPerSpeed = 1.2f;    // m of extra lead per m/s beyond rollSpeed
        float maxLeadShare = 0.76f;   // the most lead either way, as a share of the view's half
                                      // width: the ball keeps about an eighth of the view behind it
        float zoomSpeed = 8;          // m/s of horizontal speed from which the view widens
        float zoomPerSpeed = 0.08f;   // more view per m/s beyond zoomSpeed
        float maxZoom = 1.4f;         // the widest view, as a share of the usual one
        float riseSpeed = 16;         // m/s upwards from which the camera looks up (past a plain jump)
        float lookUpPerSpeed = 0.3f;  // m of look-up per m/s beyond riseSpeed
        float maxLookUp = 3;          // m
        float zoomPerRise = 0.03f;    // more view per m/s of rising beyond riseSpeed: a long flight
        float reachTime = 0.35f;      // s: the spring's time reaching further out
        float settleTime = 1.1f;      // s: the spring's time coming back to rest
        float panSpeed = 15;          // m/s: the fastest the lead eases, however far it has to go
    };

    CameraLead() = default;
    explicit CameraLead(const Tuning& tuning) : tuning_(tuning) { Reset(); }

    // Back at rest at once: a new level, a revived ball.
    void Reset();
    // Half the width of the usual view (m), which bounds the lead; the 16:9 level view's by default.
    void SetHalfViewWidth(float halfWidth) { halfViewWidth_ = halfWidth; }
    // Eases towards what the ball's velocity (m/s, in the world) asks for, over `dt` seconds.
    void Step(glm::vec2 velocity, double dt);

    // Where the camera aims from the ball.
    glm::vec2 offset() const { return {ahead_.x, up_.x}; }
    // How much more than its usual view the camera shows: 1 at rest.
    float viewScale() const { return zoom_.x; }
    const Tuning& tuning() const { return tuning_; }

    // What `velocity` asks for once the springs have settled.
    glm::vec2 GoalOffset(glm::vec2 velocity) const;
    float GoalViewScale(glm::vec2 velocity) const;

private:
    // A value and its rate of change, for the spring.
    struct Eased {
        float x = 0;
        float rate = 0;
    };
    void Ease(Eased& value, float goal, float rest, double dt) const;

    float MostLead(float zoom) const { return tuning_.maxLeadShare * halfViewWidth_ * std::max(zoom, 1.0f); }

    Tuning tuning_;
    float halfViewWidth_ = 5 * 16.0f / 9;
    Eased ahead_{tuning_.rest.x, 0};
    Eased up_{tuning_.rest.y, 0};
    Eased zoom_{1, 0};
};

}  // namespace kippo::game
