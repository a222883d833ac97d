#pragma once

#include <array>
#include <string_view>

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// The values that set the five balls apart, tuned for the 60 Hz physics step (metres, kilograms,
// gravity -9.81). Every ball is a disc 1 m across.
//
// Targets: the roster's bars (DataCentre::ballSpeed, ballJumpPower, both 0..1) are turned into
// a top speed of 4.5 + 4 x ballSpeed m/s on flat ground and a standing jump of 1.9 + 1.1 x
// ballJumpPower m, so the bars tell the truth and every ball keeps to what the maps were drawn
// for (6-8 m/s, 2-3 m; Flash a little faster, Dodido a little lower).
//
// How the values give them (the ball rolls without slipping):
// - top speed v = moveForce / (mass x (drag + angularDrag / 2)): drag holds the speed, there is
//   no cap. drag + angularDrag / 2 = 1.5 makes the ball reach 63 % of it in one second, 95 % in
//   three; Dodido's 0.9 keeps its momentum (heavy, slow to start and to stop).
// - jumpForce / mass is the take-off speed; drag costs some height, so it is found by stepping
//   the same integration Box2D runs.
// - knock-back from an enemy: 12 x enemyHitReactionForce / mass m/s sideways, about 4.5 m/s
//   (Dodido 3).
// - friction 1 against the ground's 0.4 grips enough to roll at every speed and while starting.
// - hitCoolDownTime: time to roll clear of an enemy before it can hurt again, so one bump never
//   costs two of the three lives.
// The fixed pushes of the special moves set the masses of their balls:
// - Dodido 20 kg: the throw (300 N s) gives 15 m/s and the spin (-100 N m s) 40 rad/s, which
//   matches rolling at that speed.
// - Piranha 6 kg: its move (jumpForce + 35) leaps about 6.3 m, twice its jump.
// - Aqua 3 kg with gravity scale 0.5: each stroke in liquid (5 N s) is 1.7 m/s up, so about
//   three strokes a second rise; its move (jumpForce + 60) leaps about 15 m out of the water.
//   Its drag 1.2 makes it floaty (falls at 4 m/s at most). In liquid it swims at about 11 m/s,
//   spinning as fast as the physics allows.
// BallTemplatesTest measures the top speeds and jumps against this table.
struct BallTuning {
    std::string_view name;
    float mass;
    float drag;
    float angularDrag;
    float gravityScale;
    float friction;
    float moveForce;
    float jumpForce;
    float enemyHitReactionForce;
    float hitCoolDownTime;
    float topSpeed;    // m/s, what the values above give
    float jumpHeight;  // m, rise of the centre in a standing jump
};

// In ball-id order (DataCentre::Balls).
inline constexpr std::array<BallTuning, 5> kBallTunings{{
    // name, mass, drag, angularDrag, gravityScale, friction, moveForce, jumpForce, enemyHitReactionForce,
    // hitCoolDownTime, topSpeed, jumpHeight
    {"Kippo", 5, 1.0f, 1.0f, 1.0f, 1.0f, 55.0f, 47.3f, 2.0f, 1.0f, 7.3f, 2.78f},
    {"Dodido", 20, 0.6f, 0.6f, 1.0f, 1.0f, 103.0f, 144.0f, 5.0f, 1.2f, 5.7f, 2.01f},  // heavy: slower to get clear
    {"Flash", 4, 1.0f, 1.0f, 1.0f, 1.0f, 48.6f, 36.9f, 1.5f, 0.8f, 8.1f, 2.67f},      // gets clear soonest
    {"Piranha", 6, 1.0f, 1.0f, 1.0f, 1.0f, 58.5f, 59.4f, 2.25f, 1.0f, 6.5f, 3.0f},
    // Aqua: half the weight on the ground, so less spin drag and more grip to roll without slipping.
    {"Aqua", 3, 1.2f, 0.5f, 0.5f, 1.2f, 30.0f, 21.9f, 1.1f, 1.0f, 6.9f, 2.56f},
}};

inline constexpr float kBallRadius = 0.5f;
// The name of the power-up control's button for scripts and input: pressing it starts the ball's
// special move while its PowerUpMenu object is shown.
inline constexpr const char* kPowerUpControl = "PowerUpMenu/Power";

// Registers "Balls/Kippo" ... "Balls/Aqua": the body, the circle collider, the character with its
// values, the tag, the four face objects ("smile" shown), the drawing (BallLook) and, for the three
// balls with a special move, the power-up control object "PowerUpMenu" with its button.
void RegisterBallTemplates(platform::Engine& engine);

}  // namespace kippo::content
