#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

// A pair of pictures that follows a game-state flag: both hidden when enabled, then every frame
// the first shown and the second hidden while the flag is set, the reverse while it is not.
class FlagPairMeta : public platform::Component {
protected:
    virtual bool Flag() const = 0;
    virtual platform::GameObject* OnObject() const = 0;
    virtual platform::GameObject* OffObject() const = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace kippo::game
