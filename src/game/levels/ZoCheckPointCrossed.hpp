#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::platform {
class Armature;
}

namespace kippo::game {

// The flag of a checkpoint: raised once, when exactly its checkpoint becomes the highest one
// reached. A checkpoint skipped over never raises its flag, and a revive does not lower it.
class ZoCheckPointCrossed : public platform::Component {
public:
    int checkPointID = 0;
    // Its animations: "2" raises the flag, "3" is the raised flag.
    platform::Handle<platform::Armature> animationComponent;
    bool isPlayed = false;

    static constexpr double kRaisedLead = 0.05;  // "3" starts this long before "2" ends

    void OnLevelCheckPointCrossed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine RaiseFlag();
};

}  // namespace kippo::game
