#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Shows one of two panels every frame: UnlockPanel while the ball is owned, LockPanel while not.
class ZoBallUnlockMeta : public platform::Component {
public:
    int ballID = 0;
    platform::Handle<platform::GameObject> UnlockPanel;
    platform::Handle<platform::GameObject> LockPanel;

protected:
    void Update() override;
};

}  // namespace kippo::game
