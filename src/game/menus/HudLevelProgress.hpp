#pragma once

#include <utility>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::game {

class ZoLevel;

// On the HUD, after every frame of play: the stars collected of the level's total ("2/7"; the
// panel is hidden in a level that counts no stars), the running time in a time-attack level
// ("0:42.17", in the stars' place, which such a level does not count), and how far along the level the ball has
// come, from its starting point to the goal, as a slim bar with a marker for the ball.
class HudLevelProgress : public platform::Component {
public:
    platform::Handle<platform::Label> StarsCount;
    platform::Handle<platform::GameObject> StarsPanel;
    platform::Handle<platform::Label> TimerText;
    platform::Handle<platform::GameObject> TimerPanel;
    platform::Handle<platform::ProgressBar> Distance;
    platform::Handle<platform::GameObject> BallMarker;  // slides along the bar
    float markerTravel = 0;  // canvas units from the bar's left end to its right end

    // The share of the way from `start` to `goal` that `ball` has come, 0 to 1 (along x).
    static float ShareOfTheWay(float start, float goal, float ball);

protected:
    void LateUpdate() override;

private:
    // The level being played and its goal, found again when a new level is there.
    void FindLevel();

    platform::Handle<ZoLevel> level_;
    platform::Handle<platform::GameObject> goal_;
    std::pair<int, int> shownCount_{-1, -1};  // stars collected and total, as the label shows them
};

}  // namespace kippo::game
