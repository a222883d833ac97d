#pragma once

#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// On the level-complete menu: shows its "Next" button only while the level after the one just
// played can be played, so the player is never sent on to a level that is not there (one
// without a map, or past an episode's last level). It looks on every frame the menu is shown,
// as a live label does.
class NextLevelButtonMeta : public platform::Component {
public:
    platform::Handle<platform::GameObject> NextButton;
    // Whether level `level` (1-based) of `episode` can be played; unset: every level can.
    std::function<bool(int episode, int level)> isPlayable;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace kippo::game
