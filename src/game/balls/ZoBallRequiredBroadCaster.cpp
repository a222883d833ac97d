#include "game/balls/ZoBallRequiredBroadCaster.hpp"

#include <algorithm>

#include "game/core/BallTags.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ZoBallRequiredBroadCaster::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    const std::vector<int>& needed = RequiredBallIds;
    bool inPlay = std::find(needed.begin(), needed.end(), DataCentre::currentBallID) != needed.end();
    if (!inPlay) DataCentre::RequiredBalls = needed;
    engine().Destroy(gameObject());
}

}  // namespace kippo::game
