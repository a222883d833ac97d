/*
 * Runs the donut king's boss fight, from its entry to its defeat. "BigBossEntry" leads to a jump
 * and then to FinishEntry, while StartBossSequences starts the attack cycle, which waits until the
 * entry is over. Each cycle plays a warning, picks a move, waits for its animation and then stuns
 * the king with its weak points open. DonutKingHurt counts the hits and talks to the waiting cycle
 * through the stop flag; the last hit ends all routines and completes the level.
 */
#include "game/enemies/ZoDonutKing.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

using platform::WaitForSeconds;
using platform::WaitUntil;

void ZoDonutKing::OnEnable() {
    if (!cam.Get()) {
        if (CameraManager* found = engine().FindObjectOfType<CameraManager>()) cam = *found;
    }
    Each(true);
}

void ZoDonutKing::OnDisable() {
    Each(false);
}

// One table serves both directions, so an event added here is subscribed and unsubscribed with the
// same handler.
void ZoDonutKing::Each(bool subscribe) {
    const struct {
        EnumUtil::EventTye channel;
        const char* name;
        void (ZoDonutKing::*handler)();
    } events[] = {
        {EnumUtil::LEVEL_EVENT, "LevelPaused", &ZoDonutKing::OnGamePaused},
        {EnumUtil::LEVEL_EVENT, "LevelResume", &ZoDonutKing::OnGameResume},
        {EnumUtil::ENEMY_EVENT, "BigBossEntry", &ZoDonutKing::OnBossEntry},
        {EnumUtil::ENEMY_EVENT, "EnemyKilled", &ZoDonutKing::OnEnemyKilled},
    };
    for (const auto& e : events) {
        if (subscribe) {
            SubscribeEvent(e.channel, e.name, this, e.handler);
        } else {
            UnSubscribeEvent(e.channel, e.name, this, e.handler);
        }
    }
}

int ZoDonutKing::HitsToDefeat() const {
    // A part of a hit counts as a whole one: totalPowers 2.5 needs 3 hits. The minimum of 1 also
    // keeps Update from dividing by zero.
    return std::max(1, static_cast<int>(std::ceil(totalPowers)));
}

void ZoDonutKing::Update() {
    platform::Image* bar = fillBar.Get();
    if (!bar) return;
    float target = static_cast<float>(totalHits) / static_cast<float>(HitsToDefeat());
    // The bar covers a share of the remaining gap each frame: at 0.02 s a frame that is 6%. The
    // cap at 1 stops a frame longer than a third of a second from overshooting the target.
    float t = std::min(1.0f, 3.0f * static_cast<float>(engine().time().deltaTime));
    bar->SetFillAmount(bar->fillAmount() + (target - bar->fillAmount()) * t);
}

// --- entry ---

void ZoDonutKing::OnBossEntry() {
    Invoke("Donut_Entry", kEntryDelay, [this] { Donut_Entry(); });
}

void ZoDonutKing::Donut_Entry() {
    if (platform::Animator* moves = _EntryAnimator.Get()) moves->SetEnabled(true);
    // Without an armature Jump returns 0, so the entry still finishes and the fight is not held
    // up.
    double duration = Jump(1);
    Invoke("FinishEntry", duration, [this] { FinishEntry(); });
}

void ZoDonutKing::FinishEntry() {
    EntryFinished = true;
    if (platform::Armature* body = _animator.Get()) body->Play("Stand", -1);
    if (platform::Animator* moves = _EntryAnimator.Get()) moves->SetTrigger("Stand");
    transform().SetLocalPosition(kStandPosition);
}

// --- poses ---

double ZoDonutKing::Stand_Loop() {
    transform().SetLocalPosition(kStandPosition);
    platform::Armature* body = _animator.Get();
    if (!body) return 0;
    body->Play("Stand", -1);
    return body->Duration("Stand");
}

double ZoDonutKing::Tired() {
    transform().SetLocalPosition(kStandPosition);
    platform::Armature* body = _animator.Get();
    if (!body) return 0;
    body->Play("Stun", -1);
    return body->Duration("Stun");
}

double ZoDonutKing::Jump(int playBack) {
    platform::Armature* body = _animator.Get();
    if (!body) return 0;
    body->Play("Jump", playBack);
    // A jump of 1.2 s shakes the camera at 0.9 s; one shorter than 0.3 s shakes it with no delay.
    double duration = body->Duration("Jump");
    // The shake lands with the king.
    Invoke("CameraShake", std::max(0.0, duration - 0.3), [this] { CameraShake(); });
    return duration;
}

void ZoDonutKing::CameraShake() {
    if (CameraManager* camera = cam.Get()) camera->ShakeCamera();
}

// Body and weak points take turns: true switches the hit collider off and shows the killing
// points, false does the reverse. The flag is what DonutKingHurt checks.
void ZoDonutKing::EnableDisableHitPoint(bool enabled) {
    weakPointsOpen_ = enabled;
    if (platform::Collider* hit = HitCollider.Get()) hit->SetEnabled(!enabled);
    if (platform::GameObject* points = KillingPoints.Get()) points->SetActive(enabled);
}

void ZoDonutKing::AnimationFinished() {
    finishAnimation = true;
    platform::Log::Info("Animation Is Finished");
}

// --- the fight ---

void ZoDonutKing::StartBossSequences() {
    // One cycle at a time: a second start would run two cycles side by side.
    if (fightStarted_ || defeated_) return;
    fightStarted_ = true;
    StartRoutine(DonutKingControl());
}

// A routine that ends by starting a fresh run of itself.
void ZoDonutKing::Again(platform::Routine (ZoDonutKing::*routine)()) {
    // The new run is started, not awaited, so the calling routine can end and runs do not nest
    // deeper with each cycle.
    StartRoutine((this->*routine)());
}

int ZoDonutKing::ChooseMove() {
    // With two Halmet donuts counted, only moves 4 and 7 are drawn, neither of which spawns
    // another. Otherwise 1 to 7 are equally likely, so a spawning move (1 to 3) comes up 3 times
    // in 7.
    if (TotalHalmetEnemies >= 2) return std::uniform_int_distribution<int>(1, 2)(random) == 1 ? 4 : 7;
    return std::uniform_int_distribution<int>(1, 7)(random);
}

void ZoDonutKing::Spawn(const std::string& effect, std::size_t point) {
    if (effect.empty() || point >= AngryPoints.size()) return;
    if (platform::GameObject* at = AngryPoints[point].Get()) engine().Instantiate(effect, at->transform().position());
}

void ZoDonutKing::SpawnHalmetDonut() {
    std::size_t side = HalmetDonutLeft ? 0 : 1;
    platform::GameObject* at = side < SpawnPoints.size() ? SpawnPoints[side].Get() : nullptr;
    if (at && !HalmetDonut.empty()) {
        // In the arena, so the donut goes with the level.
        platform::Handle<platform::GameObject> donut =
            engine().Instantiate(HalmetDonut, at->transform().position(), {1, 0, 0, 0}, gameObject().parent());
        (HalmetDonutLeft ? leftHalmetEnemy : rightHalmetEnemy) = donut;
        // Kept apart from the left and right handles, which the next spawn on that side
        // overwrites, so that the defeat can remove all the donuts.
        spawned_.push_back(donut);
    }
    // The side changes even when nothing was spawned, so a missing point on one side does not
    // block the other.
    HalmetDonutLeft = !HalmetDonutLeft;
}

platform::Routine ZoDonutKing::DonutKingControl() {
    // A ball can reach the fight zone before the entry has finished; the cycle then holds here.
    if (!EntryFinished) co_await WaitUntil([this] { return EntryFinished; });
    if (IsPaused) co_await WaitUntil([this] { return !IsPaused; });
    co_await WaitForSeconds{1.5};
    StartRoutine(AngryEffects());
    co_await WaitForSeconds{3.5};

    int move = ChooseMove();
    platform::Animator* moves = _EntryAnimator.Get();
    const char* trigger = move <= 3 ? "SpecialMove3" : (move <= 5 ? "SpecialMove2" : "SpecialMove1");
    if (move <= 3) Jump(1);
    if (moves) moves->SetTrigger(trigger);
    // AnimationFinished sets the flag. It is cleared below, before the cycle repeats, so that the
    // next move waits for its own animation.
    co_await WaitUntil([this] { return finishAnimation; });
    if (move <= 3) SpawnHalmetDonut();
    co_await WaitForSeconds{1};
    finishAnimation = false;
    if (move <= 3) TotalHalmetEnemies = std::min(2, TotalHalmetEnemies + 1);

    // Stunned: the weak points open for up to 8 s.
    stop = true;
    Tired();
    EnableDisableHitPoint(true);
    if (platform::GameObject* power = Power.Get()) power->SetActive(true);
    Invoke("Startagain", kStunTime, [this] { Startagain(); });
    if (IsPaused) co_await WaitUntil([this] { return !IsPaused; });
    // DonutKingHurt clears stop on a hit, which ends the stun before its time is up.
    if (stop) co_await WaitUntil([this] { return !stop; });

    Stand_Loop();
    co_await WaitForSeconds{1};
    // After a hit the points are closed already; this closes them when the stun passed without
    // one.
    EnableDisableHitPoint(false);
    if (platform::GameObject* power = Power.Get()) power->SetActive(false);
    Again(&ZoDonutKing::DonutKingControl);
}

platform::Routine ZoDonutKing::AngryEffects() {
    // The splashes come 0.5, 1.5 and 2.5 s after the start, all within the 3.5 s that
    // DonutKingControl waits before its move.
    co_await WaitForSeconds{0.5};
    Spawn(SplashEffect, 0);
    co_await WaitForSeconds{1};
    Spawn(SplashEffect, 1);
    co_await WaitForSeconds{1};
    Spawn(SplashEffect, 2);
}

platform::Routine ZoDonutKing::EndingKillEffect() {
    co_await WaitForSeconds{0.5};
    Spawn(EndKillEffect, 0);
    co_await WaitForSeconds{1};
    Spawn(EndKillEffect, 1);
    co_await WaitForSeconds{1};
    Spawn(EndKillEffect, 2);
    co_await WaitForSeconds{0.5};
    Again(&ZoDonutKing::EndingKillEffect);
}

platform::Routine ZoDonutKing::StopAfterTime(double time, std::string animationName) {
    co_await WaitForSeconds{time};
    if (platform::Armature* body = _animator.Get()) body->Stop(animationName);
}

void ZoDonutKing::DonutKingHurt() {
    // Only an open weak point counts: two zones entered in one step are one hit.
    if (defeated_ || !weakPointsOpen_) return;
    // With 3 hits to defeat, the first two only close the weak points and end the stun; the third
    // goes on to the defeat below.
    ++totalHits;
    EnableDisableHitPoint(false);
    stop = false;
    if (totalHits < HitsToDefeat()) return;

    defeated_ = true;
    // Comes before the stun pose: stop is already false, so a cycle left running would go back to
    // standing and start another attack.
    StopAllRoutines();
    Tired();
    if (platform::Collider* body = Enemycollider.Get()) body->SetEnabled(false);
    // A beaten king hurts no one: the hit that beat it opened its body again, and a ball rolling
    // on into it would otherwise fail the level it has just won.
    if (platform::Collider* hit = HitCollider.Get()) hit->SetEnabled(false);
    if (platform::GameObject* power = Power.Get()) power->SetActive(false);
    for (auto& donut : spawned_) {
        // Donuts that are already gone give null here and are skipped.
        if (platform::GameObject* left = donut.Get()) engine().Destroy(*left);
    }
    spawned_.clear();
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelComplete");
}

// --- events ---

void ZoDonutKing::OnGamePaused() {
    if (platform::Armature* body = _animator.Get()) body->Stop();
    if (platform::Animator* moves = _EntryAnimator.Get()) moves->speed = 0;
    // The cycle heeds this flag only where DonutKingControl tests it: before the warning and
    // during the stun.
    IsPaused = true;
}

void ZoDonutKing::OnGameResume() {
    if (platform::Armature* body = _animator.Get()) body->Play();
    if (platform::Animator* moves = _EntryAnimator.Get()) moves->speed = 1;
    IsPaused = false;
}

void ZoDonutKing::OnEnemyKilled() {
    // The event does not say which enemy died, so the floor at 0 keeps the count from going
    // negative.
    TotalHalmetEnemies = std::max(0, TotalHalmetEnemies - 1);
}

}  // namespace kippo::game
