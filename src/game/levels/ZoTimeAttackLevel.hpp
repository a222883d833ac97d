#pragma once

#include <string>

#include "game/levels/ZoLevel.hpp"

namespace kippo::game {

// A level against the clock (its timed platforms vanish): TIME_ATTACK from the start, so no
// revive is offered; every completion rates 3 stars, pays nothing and unlocks nothing.
// Its clock counts the physics steps played since the level started into
// DataCentre::timeAttackTime, so a run's time depends on the play alone, never on the frame
// rate; a pause stops it, the finish or a failure ends it. A finish faster than the level's
// best time (or the first finish) becomes the new best, saved with the star record.
class ZoTimeAttackLevel : public ZoLevel {
public:
    void FinalResults() override;
    void OnLevelFail() override;
    void OnLevelPaused();
    void OnLevelResume();

    // A time as the HUD and the level-complete menu show it: minutes, seconds and hundredths,
    // "0:42.17"; the thousandths are cut, never rounded up.
    static std::string ClockText(int milliseconds);
    static int Milliseconds(double seconds);
    // The attempt's time so far (DataCentre::timeAttackTime), as ClockText shows it.
    static std::string RunText();
    // The best time of the level in play in milliseconds; 0 when it was never finished in time.
    static int BestOfTheLevel();
    // Keeps `milliseconds` as the best time of star slot `slot` when there is none yet or it is
    // faster; true then. An equal time is no new best.
    static bool OfferBestTime(int slot, int milliseconds);

protected:
    EnumUtil::LevelType StartingLevelType() const override { return EnumUtil::TIME_ATTACK; }
    bool IsNormalLevel() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool running_ = false;  // from the start until the finish or a failure
    bool paused_ = false;
};

}  // namespace kippo::game
