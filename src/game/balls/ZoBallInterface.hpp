#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <random>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Rigidbody2D;
}

namespace kippo::game {

// The player's ball: one body that rolls under a steering force, jumps by an upward impulse,
// shows one of four faces and is knocked back by enemies. The five characters derive from it;
// everything they share lives here, their differences are a few overrides and their template's
// values. Input arrives only as bus events; every subscription made when the ball is enabled is
// removed when it is disabled.
class ZoBallInterface : public platform::Component {
public:
    // --- state shared by every ball (template values are marked) ---
    platform::Handle<platform::Rigidbody2D> rigidBody;  // the ball's own body
    bool rightPressed = false;
    bool leftPressed = false;
    // A jump was taken and the ball has not landed since: no further jump, half steering.
    bool lockJump = false;
    bool jump = false;  // an impulse the next physics step applies
    // The ball can be hurt; cleared by a hurt for hitCoolDownTime seconds.
    bool hitCoolDown = true;
    float hitCoolDownTime = 0.2f;                        // template
    glm::vec2 lastVelocity{0.0f};                        // kept across a pause or a cinematic
    float moveForce = 3;                                 // template: newtons of steering on every physics step
    float maxVelocity = 15;                              // template; no speed cap is applied to the ball
    float jumpForce = 0.5f;                              // template: newton-seconds of the jump impulse
    float enemyHitReactionForce = 2;                     // template: knock-back impulse (±120, 1) x this / 10
    platform::Handle<platform::GameObject> smile;        // template: the face at rest
    platform::Handle<platform::GameObject> bigSmile;     // template: happy moments
    platform::Handle<platform::GameObject> sad;          // template: a failed level
    platform::Handle<platform::GameObject> surprise;     // template: a hurt or a nearby enemy
    platform::Handle<platform::GameObject> PowerUpMenu;  // template, may be empty
    bool SpeedIncreased = false;
    bool JumpIncreased = false;

    // --- input ---
    virtual void OnRightPressed() { rightPressed = true; }
    virtual void OnLeftPressed() { leftPressed = true; }
    virtual void OnRightReleased() { rightPressed = false; }
    virtual void OnLeftReleased() { leftPressed = false; }
    // Accepted only with the jump lock clear and while the ball touches something solid.
    virtual void OnJump();

    // --- faces: each hides the others first; BigSmile and Surprise go back to Smile a second later ---
    virtual void Surprise();
    virtual void Sad();
    virtual void Smile();
    virtual void BigSmile();

    // --- zones: a "SpeedUp" zone multiplies moveForce, a "JumpUp" zone adds to jumpForce ---
    virtual void IncreaseSpeed(platform::Collider& zone);
    virtual void DecreaseSpeed(platform::Collider& zone);
    virtual void IncreaseJump(platform::Collider& zone);
    virtual void DecreaseJump(platform::Collider& zone);

    // --- bus handlers ---
    void OnSceneLoading() { HidePowerUpMenu(); }
    void OnCheckPointCrossed() { BigSmile(); }
    void OnLevelComplete() { HidePowerUpMenu(); }
    void OnLevelFailed();
    void OnEnemyHurt();
    void OnEnemyRangeCrossed() { Surprise(); }
    void OnCollectedStar() { BigSmile(); }
    void OnLevelPaused() { Freeze(); }
    void OnLevelResume();
    void OnCameraCinematic() { Freeze(); }

    // For bindings made in content; nothing in the game's code calls them.
    void JumpUp() { jumpForce += 30; }
    void JumpDown() { jumpForce -= 30; }

    // Frees the special power of every ball (the shared cool-down).
    void EnableSpecailPower();

    void OnCollisionEnter2D(const platform::Collision& collision) override;
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnTriggerExit2D(platform::Collider& other) override;

protected:
    // What sets a character apart in its enable step.
    struct Traits {
        bool hearsSceneLoading = true;   // subscribes "SceneLoading"
        bool freesSpecialPower = false;  // ends the shared cool-down when enabled
    };
    explicit ZoBallInterface(Traits traits) : traits_(traits) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The standard motion step; Aqua swims instead while in liquid.
    void FixedUpdate() override { MotionStep(); }

    void MotionStep();
    // An accepted jump: its sound, the lock, and the impulse for the next physics step.
    void TakeJump();
    // The jump's side kick: a quarter of the body's speed, towards the held control (right first).
    void AddSideKick();
    static void PlaySound(std::string_view name);
    // The shared pattern of the special moves: nothing while any ball's power cools down;
    // otherwise take the power, announce it, apply the move's impulses and free the power again
    // after `coolDown` seconds. Moves ignore the ground, the jump lock and the pending jump.
    void RunSpecialMove(double coolDown, const std::function<void(platform::Rigidbody2D&)>& impulses);

    void TurnOffAllExpression();
    void CoolDownHit() { hitCoolDown = true; }
    // The ball's own collider, which the ground test reads.
    const platform::Collider* ownCollider() const { return collider_.Get(); }

private:
    void ChangeSubscriptions(bool subscribe);
    void Show(const platform::Handle<platform::GameObject>& face);
    void HidePowerUpMenu();
    void Freeze();
    bool OnNonJumpableLayer(const platform::GameObject& object) const;

    Traits traits_;
    platform::Handle<platform::Collider> collider_;  // the ball's own, for the ground test
    // The boost each zone kind put on, taken off again whichever zone is left.
    float speedFactor_ = 1;
    float jumpBonus_ = 0;
    std::minstd_rand jumpSounds_{1};  // a fixed seed: replays play the same sounds
};

}  // namespace kippo::game
