/*
 * Plays a checkpoint flag's two animations in turn when the shared checkpoint count matches its
 * own ID. The event handler decides whether to start, and the RaiseFlag routine does the timed
 * part.
 */
#include "game/levels/ZoCheckPointCrossed.hpp"

#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/anim/Armature.hpp"

namespace kippo::game {

void ZoCheckPointCrossed::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", this,
                   &ZoCheckPointCrossed::OnLevelCheckPointCrossed);
}

void ZoCheckPointCrossed::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", this,
                     &ZoCheckPointCrossed::OnLevelCheckPointCrossed);
}

void ZoCheckPointCrossed::OnLevelCheckPointCrossed() {
    if (checkPointID != DataCentre::clearedCheckPoints || isPlayed) return;
    // Set before the routine starts, so a repeated event cannot raise the flag twice.
    isPlayed = true;
    StartRoutine(RaiseFlag());
}

platform::Routine ZoCheckPointCrossed::RaiseFlag() {
    platform::Armature* armature = animationComponent.Get();
    if (!armature) co_return;
    armature->Play("2");
    // If "2" lasts 1 s, the wait is 0.95 s.
    co_await platform::WaitForSeconds{armature->Duration("2") - kRaisedLead};
    // The flag may have gone while it rose.
    if (platform::Armature* still = animationComponent.Get()) still->Play("3");
}

}  // namespace kippo::game
