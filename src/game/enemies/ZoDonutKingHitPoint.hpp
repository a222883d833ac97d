#pragma once

#include "game/enemies/ZoDonutKing.hpp"

namespace kippo::game {

// One weak point of the king (a trigger zone under its KillingPoints): a ball entering it while
// the weak points are open bounces off ("BigBossHurt") and counts a hit.
class ZoDonutKingHitPoint : public platform::Component {
public:
    platform::Handle<ZoDonutKing> king;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
