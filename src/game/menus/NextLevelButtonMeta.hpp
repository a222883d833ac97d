#pragma once

#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// On the level-complete menu: shows its "Next" button only while the level after the one just
// played can be played, so the player is never sent on to a level that is not there (one
// without a map, or past an episode's last level). It asks again whenever it is switched on and
// whenever the level played changes; asking means looking for a map file, too dear for every frame.
class NextLevelButtonMeta : public platform::Component {
public:
    platform::Handle<platform::GameObject> NextButton;
    // Whether level `level` (1-based) of `episode` can be played; unset: every level can.
    std::function<bool(int episode, int level)> isPlayable;

protected:
    void OnEnable() override { Refresh(true); }
    void Update() override { Refresh(false); }

private:
    void Refresh(bool askAgain);

    int askedEpisode_ = -1;
    int askedLevel_ = -1;
    bool playable_ = true;
};

}  // namespace kippo::game
