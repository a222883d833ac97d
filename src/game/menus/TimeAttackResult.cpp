#include "game/menus/TimeAttackResult.hpp"

#include "game/levels/ZoTimeAttackLevel.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

void TimeAttackResult::OnEnable() {
    bool timed = DataCentre::LevelType == EnumUtil::TIME_ATTACK;
    SetShown(CoinsPanel.Get(), !timed);
    SetShown(TimePanel.Get(), timed);
    bool newBest = timed && DataCentre::timeAttackNewBest;
    SetShown(NewBestTag.Get(), newBest);
    if (platform::Label* label = BestTime.Get()) SetShown(&label->gameObject(), timed && !newBest);
    if (!timed) return;
    if (platform::Label* run = RunTime.Get()) run->text = ZoTimeAttackLevel::RunText();
    int best = ZoTimeAttackLevel::BestOfTheLevel();
    // No best yet only when the level was never finished in time: dashes, as on a fresh clock.
    if (platform::Label* label = BestTime.Get())
        label->text = best > 0 ? "BEST " + ZoTimeAttackLevel::ClockText(best) : "BEST -:--.--";
}

}  // namespace kippo::game
