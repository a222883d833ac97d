#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Rigidbody2D;
}

namespace kippo::game {

// When the ball first arrives in its trigger, sets every body of toKenemtics to kinematic =
// State (false lets falling blocks drop). From then on those bodies freeze during a pause and
// go dynamic on resume, whatever State was; before the first arrival a pause leaves them
// alone. A revive does not undo the change.
class ZoTurnOffKinemetics : public platform::Component {
public:
    bool StateChanged = false;
    bool State = false;
    std::vector<platform::Handle<platform::Rigidbody2D>> toKenemtics;

    void OnLevelPaused();
    void OnLevelResume();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider& other) override;

private:
    void SetAllKinematic(bool kinematic);
};

}  // namespace kippo::game
