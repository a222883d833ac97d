/*
 * Builds the emitter's tag list from the ball names minus the excluded ones.
 */
#include "game/core/ZoEventEmitterExclude.hpp"

#include <algorithm>

#include "game/state/DataCentre.hpp"

namespace kippo::game {

bool ZoEventEmitterExclude::IsInExclude(std::string_view tag) const {
    return std::find(ExcludePlayerTags.begin(), ExcludePlayerTags.end(), tag) != ExcludePlayerTags.end();
}

void ZoEventEmitterExclude::OnEnable() {
    ZoEventEmmiter::OnEnable();
    // Clearing first keeps a second enabling from listing each ball twice.
    PlayerTags.clear();
    for (const std::string& ball : DataCentre::Balls) {
        if (!IsInExclude(ball)) PlayerTags.push_back(ball);
    }
}

}  // namespace kippo::game
