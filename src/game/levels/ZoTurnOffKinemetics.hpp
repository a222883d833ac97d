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
// alone.
//
// A revive to the checkpoint the ball had reached when it arrived (or to the start, before any)
// undoes the change, so the stretch plays again as it did: the bodies go back to the setting
// they had before, where they stand, and the next arrival switches them again (a trapdoor stands
// and is set again; the block's own reset puts it back in place). A change made before the last
// checkpoint stays, as it was when the ball reached that checkpoint.
class ZoTurnOffKinemetics : public platform::Component {
public:
    bool StateChanged = false;
    bool State = false;
    std::vector<platform::Handle<platform::Rigidbody2D>> toKenemtics;
    int changedAtCheckPoint = 0;  // the checkpoints cleared when the ball arrived

    void OnLevelPaused();
    void OnLevelResume();
    void OnLevelRevive();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider& other) override;

private:
    void SetAllKinematic(bool kinematic);

    std::vector<bool> kinematicBefore_;  // each body's setting before the arrival, in list order
};

}  // namespace kippo::game
