#pragma once

#include <array>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// A level button's best stars, shown one by one each time the button is shown: the first 0.5 s
// after, the next ones 0.4 s apart.
class ZoLevelSelectStarEarnMeta : public platform::Component {
public:
    std::array<platform::Handle<platform::GameObject>, 3> stars;
    int LevelStarID = 1;  // the level's StarEarned slot plus one, counting across the episodes

protected:
    void OnEnable() override { StartRoutine(ShowStars()); }
    void OnDisable() override;

private:
    platform::Routine ShowStars();
};

}  // namespace kippo::game
