/*
 * Adds a clock to the shared level flow and turns a clean finish into a best time. FixedUpdate
 * adds up seconds while the run is neither paused nor ended; FinalResults converts them to
 * milliseconds and offers them to the record list. The static helpers read the same DataCentre
 * values, so they need no level object.
 */
#include "game/levels/ZoTimeAttackLevel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

int SlotInPlay() {
    return GameShape::StarSlot(DataCentre::currentEpisode, DataCentre::currentLevel + 1);
}

}  // namespace

void ZoTimeAttackLevel::OnEnable() {
    // The clock is at zero before "LevelStart" is heard, so the HUD never shows the last run's time.
    DataCentre::timeAttackTime = 0;
    DataCentre::timeAttackNewBest = false;
    // Set before ZoLevel::OnEnable, which raises "LevelStart": the clock state must be ready by
    // then.
    running_ = true;
    paused_ = false;
    ZoLevel::OnEnable();
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTimeAttackLevel::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTimeAttackLevel::OnLevelResume);
}

void ZoTimeAttackLevel::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTimeAttackLevel::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTimeAttackLevel::OnLevelResume);
    ZoLevel::OnDisable();
}

void ZoTimeAttackLevel::FixedUpdate() {
    if (running_ && !paused_) DataCentre::timeAttackTime += engine().time().fixedDeltaTime;
}

void ZoTimeAttackLevel::OnLevelPaused() {
    paused_ = true;
}

// Also heard after a camera cinematic, which paused nothing: the clock simply goes on.
void ZoTimeAttackLevel::OnLevelResume() {
    paused_ = false;
}

// Ends the clock for good in this attempt: a goal reached afterwards still rates 3 stars but
// offers no time.
void ZoTimeAttackLevel::OnLevelFail() {
    running_ = false;
}

void ZoTimeAttackLevel::FinalResults() {
    // Only a run that reached the goal without failing on the way counts against the clock.
    if (running_) {
        running_ = false;
        DataCentre::timeAttackNewBest = OfferBestTime(SlotInPlay(), Milliseconds(DataCentre::timeAttackTime));
    }
    Award(3, false);
}

// Rounds to the nearest millisecond, and a negative time counts as 0.
int ZoTimeAttackLevel::Milliseconds(double seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0) * 1000.0));
}

std::string ZoTimeAttackLevel::RunText() {
    return ClockText(Milliseconds(DataCentre::timeAttackTime));
}

// A slot outside the list gives 0 too, the same as a level without a time.
int ZoTimeAttackLevel::BestOfTheLevel() {
    int slot = SlotInPlay();
    bool known = slot >= 0 && slot < static_cast<int>(DataCentre::TimeAttackBest.size());
    return known ? DataCentre::TimeAttackBest[static_cast<size_t>(slot)] : 0;
}

bool ZoTimeAttackLevel::OfferBestTime(int slot, int milliseconds) {
    // Times below 1 ms are refused because 0 in the list means that no time is kept.
    if (slot < 0 || slot >= static_cast<int>(DataCentre::TimeAttackBest.size()) || milliseconds < 1) return false;
    int& best = DataCentre::TimeAttackBest[static_cast<size_t>(slot)];
    if (best > 0 && best <= milliseconds) return false;
    best = milliseconds;
    return true;
}

std::string ZoTimeAttackLevel::ClockText(int milliseconds) {
    // 65430 ms becomes 6543 hundredths and reads "1:05.43"; a negative time reads "0:00.00".
    int hundredths = std::max(milliseconds, 0) / 10;
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

}  // namespace kippo::game
