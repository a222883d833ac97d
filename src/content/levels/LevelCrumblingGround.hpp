#pragma once

#include "content/levels/LevelMap.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::content {

// The stand of a map's crumbling ground: the stand stays, the ground on it is its child, which
// removes itself `Life` seconds after it is switched on. Each time the stand is switched on, a
// fresh ground is laid with its own clock, in place of any left from before. So a switch that
// a revive undoes (a `Level/Toggle`) brings a crumbled bridge in again, whole and for its full
// life, when the ball passes the switch anew, where a removed object could never come back.
class LevelCrumblingGround : public platform::Component {
public:
    LevelObject object;  // the map's object: the ground's outline and its `Life`

    platform::GameObject* ground() const { return ground_.Get(); }

protected:
    void OnEnable() override;

private:
    platform::Handle<platform::GameObject> ground_;
};

}  // namespace kippo::content
