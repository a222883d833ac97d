/*
 * Refreshes the star count, timer and distance display late in each frame from the level,
 * DataCentre and the goal. The level and goal are looked up once and held in handles, and the
 * search runs again whenever no level is held. Bar and marker are fed from the same share, so they
 * agree.
 */
#include "game/menus/HudLevelProgress.hpp"

#include <algorithm>
#include <string>

#include "game/core/ZoEventEmmiter.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/levels/ZoTimeAttackLevel.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

float HudLevelProgress::ShareOfTheWay(float start, float goal, float ball) {
    // Start and goal at the same x would divide by zero.
    if (goal == start) return 0;
    // From 10 to 110, a ball at 35 gives 0.25. A goal to the left works too, as both differences
    // turn negative; a ball behind the start gives 0.
    return std::clamp((ball - start) / (goal - start), 0.0f, 1.0f);
}

void HudLevelProgress::FindLevel() {
    level_ = engine().FindObjectOfType<ZoLevel>();
    // Cleared first, so a level without a matching emitter does not keep the previous goal.
    goal_.Reset();
    for (ZoEventEmmiter* emitter : engine().FindObjectsOfType<ZoEventEmmiter>()) {
        // The goal is the first object found whose emitter raises LevelComplete.
        if (emitter->eventType == EnumUtil::LEVEL_EVENT && emitter->eventName == "LevelComplete") {
            goal_ = &emitter->gameObject();
            break;
        }
    }
}

void HudLevelProgress::LateUpdate() {
    if (!level_) FindLevel();
    ZoLevel* level = level_.Get();
    // The final level starts NORMAL but never counts its stars: a "0/7" there would only mislead.
    bool countsStars =
        level && level->CountsStars() && level->TotalStarsToCollect > 0 && DataCentre::LevelType == EnumUtil::NORMAL;
    SetShown(StarsPanel.Get(), countsStars);
    // The count's text is made again only when a star is taken, not on every frame.
    if (platform::Label* label = StarsCount.Get(); label && countsStars) {
        std::pair<int, int> count{level->starsCollected, level->TotalStarsToCollect};
        // An empty label is filled even when the count is unchanged.
        if (count != shownCount_ || label->text.empty()) {
            shownCount_ = count;
            label->text = std::to_string(count.first) + "/" + std::to_string(count.second);
        }
    }
    bool timed = DataCentre::LevelType == EnumUtil::TIME_ATTACK;
    SetShown(TimerPanel.Get(), timed);
    if (platform::Label* label = TimerText.Get(); label && timed) label->text = ZoTimeAttackLevel::RunText();

    // Stays 0 while the ball, start or goal is missing, which puts the marker at the left end.
    float share = 0;
    platform::GameObject* ball = level ? level->currentBall.Get() : nullptr;
    platform::GameObject* start = level ? level->StartingPoint.Get() : nullptr;
    if (ball && start && goal_) {
        share = ShareOfTheWay(start->transform().position().x, goal_->transform().position().x,
                              ball->transform().position().x);
    }
    if (platform::ProgressBar* bar = Distance.Get()) bar->SetValue(share);
    if (platform::GameObject* marker = BallMarker.Get()) {
        glm::vec3 at = marker->transform().localPosition();
        // Measured from the middle of the bar: a share of 0.25 with a travel of 400 gives -100.
        float x = (share - 0.5f) * markerTravel;
        if (x != at.x) marker->transform().SetLocalPosition({x, at.y, at.z});
    }
}

}  // namespace kippo::game
