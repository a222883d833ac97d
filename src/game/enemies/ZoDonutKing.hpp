#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/camera/CameraManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

// The Donut King, the boss at the end of the last stage. Announced by "BigBossEntry", it jumps
// in 4 s later; once a ball has entered the fight zone it repeats its attack cycle: angry
// splashes, one of three special moves (the third spawns a helmeted donut, left and right in
// turn), then a stun of up to 8 s with its weak points open. A ball in a weak point counts a
// hit and ends the stun at once; `totalPowers` hits defeat it and complete the level.
//
// Its skeletal armature (`_animator`) plays "Stand", "Jump" and "Stun"; its movement animator
// (`_EntryAnimator`) carries it through the arena and calls AnimationFinished at the end of
// each special move's clip.
class ZoDonutKing : public platform::Component {
public:
    // Where the king stands in its arena (its parent).
    static constexpr glm::vec3 kStandPosition{20.0f, 3.67f, 0.0f};
    static constexpr double kEntryDelay = 4.0;
    static constexpr double kStunTime = 8.0;

    platform::Handle<platform::Armature> _animator;
    platform::Handle<platform::Animator> _EntryAnimator;              // off until the entry
    platform::Handle<platform::Collider> Enemycollider;               // its body, off at defeat
    std::string SplashEffect;                                         // template path
    std::vector<platform::Handle<platform::GameObject>> AngryPoints;  // 3
    float totalPowers = 10;
    bool EntryFinished = false;
    std::vector<platform::Handle<platform::GameObject>> SpawnPoints;  // [0] left, [1] right
    std::string HalmetDonut;                                          // template path
    std::string EndKillEffect;
    bool finishAnimation = false;
    platform::Handle<platform::GameObject> KillingPoints;  // the weak points; open only while stunned
    platform::Handle<platform::Collider> HitCollider;      // hurts a ball while the king attacks
    platform::Handle<CameraManager> cam;                   // found in the scene when enabled
    int totalHits = 0;
    int TotalHalmetEnemies = 0;  // helmeted donuts believed alive, 0..2
    bool HalmetDonutLeft = false;
    bool stop = false;  // stunned
    bool IsPaused = false;
    platform::Handle<platform::GameObject> Power;  // shown only while stunned
    platform::Handle<platform::Image> fillBar;
    platform::Handle<platform::GameObject> leftHalmetEnemy;
    platform::Handle<platform::GameObject> rightHalmetEnemy;

    // The draw behind the choice of special move; seeded, so a fight replays the same.
    std::mt19937 random{20};

    void StartBossSequences();
    void DonutKingHurt();
    void AnimationFinished();
    void Startagain() { stop = false; }
    void CameraShake();
    double Stand_Loop();
    double Tired();
    double Jump(int playBack);
    void EnableDisableHitPoint(bool enabled);
    void Donut_Entry();
    void FinishEntry();

    platform::Routine DonutKingControl();
    platform::Routine AngryEffects();
    platform::Routine EndingKillEffect();
    platform::Routine StopAfterTime(double time, std::string animationName);

    void OnGamePaused();
    void OnGameResume();
    void OnBossEntry();
    void OnEnemyKilled();

    // The special move for a draw of 1 to 7 (1-3 spawn, 4-5 the second move, 6-7 the first);
    // with two helmeted donuts out a draw of 1 or 2 stands for 4 or 7.
    int ChooseMove();
    bool weakPointsOpen() const { return weakPointsOpen_; }
    bool defeated() const { return defeated_; }
    // The hits a defeat takes: never fewer than one, so a king set to 0 still falls.
    int HitsToDefeat() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Again(platform::Routine (ZoDonutKing::*routine)());
    void SpawnHalmetDonut();
    void Spawn(const std::string& effect, std::size_t point);
    void Each(bool subscribe);

    bool weakPointsOpen_ = false;
    bool defeated_ = false;
    bool fightStarted_ = false;
    // Every donut the king spawned: all go at its defeat, not only the last on each side.
    std::vector<platform::Handle<platform::GameObject>> spawned_;
};

}  // namespace kippo::game
