#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Base of every level object's session. The level handlers are virtual so that the bus,
// which is given these methods, always reaches the variant's own overrides.
class Level : public platform::Component {
public:
    // Respawn point of checkpoint k: element k - 1.
    std::vector<platform::Handle<platform::GameObject>> CheckPoints;
    // Where the ball is created when the level starts.
    platform::Handle<platform::GameObject> StartingPoint;

    virtual void OnLevelStart() {}
    virtual void OnLevelRevive() {}
    virtual void OnLevelFail() {}
    virtual void OnLevelComplete() {}
    virtual void OnCheckPointCrossed() {}

protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace kippo::game
