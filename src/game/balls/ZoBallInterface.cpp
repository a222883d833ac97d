/*
 * Turns bus events, contacts and zones into the motion and the face of a ball. The steering and
 * jump handlers set flags, and the next physics step turns them into forces and clears the jump.
 * An accepted jump takes a lock that a landing contact gives back. Zones change the forces and
 * remember by how much, so that the exit can undo it. Special moves go past the flags straight to
 * the body, held back by one cool-down flag in DataCentre that the balls share.
 */
#include "game/balls/ZoBallInterface.hpp"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

#include "game/audio/SoundManager.hpp"
#include "game/balls/ZoBallSpeedIncreaser.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MessageBox.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

using platform::ForceMode;

// One row ties an event to its handler. Enabling and disabling walk the same table, so a row added
// there is also removed again.
struct Subscription {
    EnumUtil::EventTye channel;
    const char* name;
    void (ZoBallInterface::*handler)();
};

// The ball's sixteen subscriptions, in the order they are made.
constexpr Subscription kSubscriptions[] = {
    {EnumUtil::GAME_EVENT, "SceneLoading", &ZoBallInterface::OnSceneLoading},
    {EnumUtil::GAME_EVENT, "CameraCinematic", &ZoBallInterface::OnCameraCinematic},
    {EnumUtil::INPUT_EVENT, "RightPressed", &ZoBallInterface::OnRightPressed},
    {EnumUtil::INPUT_EVENT, "LeftPressed", &ZoBallInterface::OnLeftPressed},
    {EnumUtil::INPUT_EVENT, "RightReleased", &ZoBallInterface::OnRightReleased},
    {EnumUtil::INPUT_EVENT, "LeftReleased", &ZoBallInterface::OnLeftReleased},
    {EnumUtil::INPUT_EVENT, "Jump", &ZoBallInterface::OnJump},
    {EnumUtil::PLAYER_EVENT, "CollectedStar", &ZoBallInterface::OnCollectedStar},
    {EnumUtil::LEVEL_EVENT, "LevelComplete", &ZoBallInterface::OnLevelComplete},
    {EnumUtil::LEVEL_EVENT, "LevelFailed", &ZoBallInterface::OnLevelFailed},
    {EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", &ZoBallInterface::OnCheckPointCrossed},
    {EnumUtil::LEVEL_EVENT, "LevelPaused", &ZoBallInterface::OnLevelPaused},
    {EnumUtil::LEVEL_EVENT, "LevelResume", &ZoBallInterface::OnLevelResume},
    {EnumUtil::ENEMY_EVENT, "EnemyHurt", &ZoBallInterface::OnEnemyHurt},
    {EnumUtil::ENEMY_EVENT, "BigBossHurt", &ZoBallInterface::OnEnemyHurt},
    {EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed", &ZoBallInterface::OnEnemyRangeCrossed},
};

// The zone's boost value; `fallback` when the zone has no ZoBallSpeedIncreaser or an unusable one.
float ZoneValue(const platform::Collider& zone, bool mustBePositive, float fallback) {
    const auto* increaser = zone.gameObject().GetComponent<ZoBallSpeedIncreaser>();
    if (!increaser) return fallback;
    float value = increaser->IncreaseSpeed;
    // A speed factor of 0 or -2 is refused because DecreaseSpeed later divides by it. A jump bonus
    // of -2 is accepted, since it is only added and subtracted. Infinity and NaN are refused for
    // both: no later step could bring the force back from them.
    if (std::isfinite(value) && (!mustBePositive || value > 0)) return value;
    std::ostringstream message;
    message << "zone \"" << zone.gameObject().name() << "\": IncreaseSpeed " << value
            << (mustBePositive ? " is not above zero" : " is not a number") << "; the zone boosts nothing";
    MessageBox::ShowWarning(message.str());
    return fallback;
}

}  // namespace

void ZoBallInterface::Awake() {
    rigidBody = gameObject().GetComponent<platform::Rigidbody2D>();
    collider_ = gameObject().GetComponent<platform::Collider>();
}

void ZoBallInterface::OnEnable() {
    ChangeSubscriptions(true);
    if (traits_.freesSpecialPower) DataCentre::SpecailPowerPressed = false;
}

void ZoBallInterface::OnDisable() {
    ChangeSubscriptions(false);
}

void ZoBallInterface::ChangeSubscriptions(bool subscribe) {
    for (const Subscription& entry : kSubscriptions) {
        // Skipped in both directions, so a ball that did not subscribe this event does not try to
        // remove it.
        if (!traits_.hearsSceneLoading && entry.handler == &ZoBallInterface::OnSceneLoading) continue;
        if (subscribe) {
            SubscribeEvent(entry.channel, entry.name, this, entry.handler);
        } else {
            UnSubscribeEvent(entry.channel, entry.name, this, entry.handler);
        }
    }
}

void ZoBallInterface::Start() {
    if (!rigidBody) rigidBody = gameObject().GetComponent<platform::Rigidbody2D>();
    if (platform::Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({0, 0});
}

// --- motion ---

void ZoBallInterface::MotionStep() {
    platform::Rigidbody2D* body = rigidBody.Get();
    if (body) {
        // With a moveForce of 3 the ball steers with 1.5 after a jump. Rolling off a ledge takes
        // no lock and keeps the full 3.
        float force = lockJump ? 0.5f * moveForce : moveForce;
        // Left wins when both are held.
        if (leftPressed) {
            body->AddForce({-force, 0});
        } else if (rightPressed) {
            body->AddForce({force, 0});
        }
        if (jump) {
            body->AddForce({0, jumpForce}, ForceMode::Impulse);
            AddSideKick();
        }
    }
    // Cleared even without a body, so one request gives at most one impulse and none is kept for
    // later.
    jump = false;
}

void ZoBallInterface::AddSideKick() {
    platform::Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    // The whole speed counts, not only its sideways part: a velocity of (3, 4) has length 5 and
    // gives a kick of 1.25, so a fast fall also adds to it.
    float kick = 0.25f * glm::length(body->velocity());
    // Right wins here, unlike the steering.
    if (rightPressed) {
        body->AddForce({kick, 0}, ForceMode::Impulse);
    } else if (leftPressed) {
        body->AddForce({-kick, 0}, ForceMode::Impulse);
    }
}

void ZoBallInterface::OnJump() {
    if (lockJump) return;
    // The ground test covers every layer: resting on a NonJumpable block still allows one jump.
    const platform::Collider* collider = collider_.Get();
    // A ball without a collider cannot pass the ground test and so does not jump here.
    if (!collider || !collider->IsTouchingLayers()) return;
    TakeJump();
}

void ZoBallInterface::TakeJump() {
    // The generator advances only on an accepted jump, so refused presses do not shift the order
    // of the sounds.
    PlaySound(jumpSounds_() % 2 == 0 ? "BallJump1" : "BallJump2");
    // Locked at the press, not when the impulse is applied, so a second press before the next
    // physics step is refused.
    lockJump = true;
    jump = true;
}

void ZoBallInterface::PlaySound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(name, 0);
}

// --- contacts and zones ---

bool ZoBallInterface::OnNonJumpableLayer(const platform::GameObject& object) const {
    const auto* physics = engine().FindService<platform::PhysicsWorld>();
    // Without a physics service the answer is false, and the contact then counts as a landing.
    return physics && object.layer() == physics->layers().NameToLayer("NonJumpable");
}

void ZoBallInterface::OnCollisionEnter2D(const platform::Collision& collision) {
    platform::GameObject& other = *collision.gameObject;
    // Walls, platforms and enemies count as landing; NonJumpable blocks keep the lock.
    if (!OnNonJumpableLayer(other)) lockJump = false;
    // An enemy touched during the cool-down has still cleared the jump lock above; only the hurt
    // is skipped.
    if (!other.CompareTag("Enemy") || !hitCoolDown) return;

    // Cleared before the event goes out, so a further enemy contact during its handling cannot
    // hurt the ball again. With 0.2 seconds, a hurt at 1.0 leaves a contact at 1.1 without effect.
    hitCoolDown = false;
    Invoke("CoolDownHit", hitCoolDownTime, [this] { CoolDownHit(); });
    // The level may fail inside this call: the ball then shows sad before the surprise below.
    TriggerEvent(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    platform::Rigidbody2D* body = rigidBody.Get();
    // The old speed is dropped first, so the knock-back is the same however fast the ball came in.
    if (body) body->SetVelocity({0, 0});
    Surprise();
    if (body) {
        // The test is strict: a ball exactly level with the enemy in x is thrown left. With a
        // reaction force of 2 the impulse is (24, 0.2) or (-24, 0.2).
        float away = transform().position().x > other.transform().position().x ? 1.0f : -1.0f;
        body->AddForce(glm::vec2(away * 120, 1) * (enemyHitReactionForce / 10), ForceMode::Impulse);
    }
}

void ZoBallInterface::OnTriggerEnter2D(platform::Collider& other) {
    if (other.CompareTag("SpeedUp")) {
        IncreaseSpeed(other);
    } else if (other.CompareTag("JumpUp")) {
        // Aqua and Piranha override this call and its counterpart on exit, so their jumpForce
        // stays as it is in such a zone.
        IncreaseJump(other);
    }
}

void ZoBallInterface::OnTriggerExit2D(platform::Collider& other) {
    if (other.CompareTag("SpeedUp")) {
        DecreaseSpeed(other);
    } else if (other.CompareTag("JumpUp")) {
        DecreaseJump(other);
    }
}

// Overlapping zones do not stack; leaving any of them takes off the boost that is on. Taking off
// the boost that was put on (not the left zone's own value) brings the force back where it was.
void ZoBallInterface::IncreaseSpeed(platform::Collider& zone) {
    if (SpeedIncreased) return;
    // A zone value of 2 takes a moveForce of 3 to 6; the stored 2 brings it back to 3 on exit.
    speedFactor_ = ZoneValue(zone, true, 1);
    moveForce *= speedFactor_;
    // Set even when the zone fell back to a factor of 1, so its exit still finds a boost to take
    // off.
    SpeedIncreased = true;
}

void ZoBallInterface::DecreaseSpeed(platform::Collider& zone) {
    if (!SpeedIncreased) return;
    moveForce /= speedFactor_;
    speedFactor_ = 1;
    SpeedIncreased = false;
}

void ZoBallInterface::IncreaseJump(platform::Collider& zone) {
    if (JumpIncreased) return;
    jumpBonus_ = ZoneValue(zone, false, 0);
    jumpForce += jumpBonus_;
    JumpIncreased = true;
}

void ZoBallInterface::DecreaseJump(platform::Collider& zone) {
    if (!JumpIncreased) return;
    jumpForce -= jumpBonus_;
    jumpBonus_ = 0;
    JumpIncreased = false;
}

// --- faces ---

void ZoBallInterface::TurnOffAllExpression() {
    for (const auto* face : {&smile, &bigSmile, &sad, &surprise}) {
        if (platform::GameObject* object = face->Get()) object->SetActive(false);
    }
}

void ZoBallInterface::Show(const platform::Handle<platform::GameObject>& face) {
    // Hiding first keeps at most one of the four faces visible.
    TurnOffAllExpression();
    if (platform::GameObject* object = face.Get()) object->SetActive(true);
}

// Each scheduled Smile runs on its own, whatever face is shown by then.
void ZoBallInterface::Smile() {
    Show(smile);
}

void ZoBallInterface::BigSmile() {
    Show(bigSmile);
    PlaySound("BallHappy");
    Invoke("Smile", 1, [this] { Smile(); });
}

void ZoBallInterface::Surprise() {
    Show(surprise);
    PlaySound("BallSurprise");
    // A surprise 0.6 seconds after a big smile lasts only 0.4 seconds, because the big smile's own
    // return comes first.
    Invoke("Smile", 1, [this] { Smile(); });
}

void ZoBallInterface::Sad() {
    // Schedules no return to the smile, but one already pending still replaces this face.
    Show(sad);
    PlaySound("BallHurt");
}

// --- level events ---

void ZoBallInterface::OnLevelFailed() {
    Sad();
    HidePowerUpMenu();
}

void ZoBallInterface::HidePowerUpMenu() {
    if (platform::GameObject* menu = PowerUpMenu.Get()) menu->SetActive(false);
}

void ZoBallInterface::OnEnemyHurt() {
    // A bounce off the enemy by a full jump; the lock stays as it was and no jump sound plays.
    if (platform::Rigidbody2D* body = rigidBody.Get()) body->SetVelocity({0, 0});
    // Goes round OnJump, so neither the lock nor the ground test can refuse the bounce. In liquid,
    // Aqua's physics step turns it into its fixed stroke instead of jumpForce.
    jump = true;
    BigSmile();
}

void ZoBallInterface::Freeze() {
    platform::Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    // Pauses and cinematics share this one saved value, which OnLevelResume puts back.
    lastVelocity = body->velocity();
    body->SetSimulated(false);
}

// Without a pause before it, the last saved velocity (zero for a new ball) is what the ball gets.
void ZoBallInterface::OnLevelResume() {
    platform::Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    body->SetSimulated(true);
    body->SetVelocity(lastVelocity);
}

// --- special moves ---

void ZoBallInterface::RunSpecialMove(double coolDown, const std::function<void(platform::Rigidbody2D&)>& impulses) {
    if (DataCentre::SpecailPowerPressed) return;
    // Taken before the event is sent, so a listener that asks for another move in response is
    // refused.
    DataCentre::SpecailPowerPressed = true;
    TriggerEvent(EnumUtil::PLAYER_EVENT, "SpecialPower");
    // Without a body the move has no effect, yet the power stays taken for the whole cool-down.
    if (platform::Rigidbody2D* body = rigidBody.Get()) impulses(*body);
    // A cool-down of 3.5 started at 10.0 ends at 13.5, or earlier when a ball with
    // freesSpecialPower is enabled.
    Invoke("EnableSpecailPower", coolDown, [this] { EnableSpecailPower(); });
}

void ZoBallInterface::EnableSpecailPower() {
    DataCentre::SpecailPowerPressed = false;
}

}  // namespace kippo::game
