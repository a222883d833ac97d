#pragma once

#include "game/enemies/ZoDonutKing.hpp"

namespace kippo::game {

// The arena's fight zone: the first ball entering starts the king's attack cycle, and the zone
// switches its own box off so it happens once.
class StartDonutKingFight : public platform::Component {
public:
    platform::Handle<ZoDonutKing> king;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
