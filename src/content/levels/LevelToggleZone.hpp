#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {
class ToggleActivate;
}

namespace kippo::content {

// A switch zone of a level map: a ball entering swaps the toggle's objects (UpdateData), and with
// ResetOnRevive a revive swaps them back (ResetReset), so the stretch plays as it did.
class LevelToggleZone : public platform::Component {
public:
    platform::Handle<game::ToggleActivate> toggle;
    bool ResetOnRevive = true;

    void OnLevelRevive();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::content
