#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// The level-complete menu's line under the stars. After a time-attack level it shows, in place
// of the coins, which such a level does not pay, the run's time and beside it the level's best
// time, or a "NEW BEST!" tag when the run just set it. After any other level it shows the coins.
class TimeAttackResult : public platform::Component {
public:
    platform::Handle<platform::GameObject> CoinsPanel;
    platform::Handle<platform::GameObject> TimePanel;
    platform::Handle<platform::Label> RunTime;
    platform::Handle<platform::Label> BestTime;
    platform::Handle<platform::GameObject> NewBestTag;

protected:
    // The run's time is final when the menu opens.
    void OnEnable() override;
};

}  // namespace kippo::game
