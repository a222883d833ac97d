#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A zone before the arena: every ball entering it announces the boss ("BigBossEntry").
class ZoBossEntryTrigger : public platform::Component {
protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
