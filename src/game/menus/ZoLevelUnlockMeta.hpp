#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

// A level button's lock state, worked out each time the button is shown: a level above the
// current episode's unlocked count is locked (faded tile, padlock, no stars), any other is open.
class ZoLevelUnlockMeta : public platform::Component {
public:
    platform::Handle<platform::Image> sprite;  // the picture of its own object, taken when enabled
    platform::Handle<platform::GameObject> LockObject;
    platform::Handle<platform::GameObject> StarsParent;
    int LevelID = 1;  // the level's number 1-20 within its episode

    static bool IsLocked(int levelId);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::game
