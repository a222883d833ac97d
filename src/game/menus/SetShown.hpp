#pragma once

#include "platform/scene/GameObject.hpp"

namespace kippo::game {

// Shows or hides an object that may be missing (an editor reference left unset). An object
// already in that state is left alone, so its enable and disable steps do not run again.
inline void SetShown(platform::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace kippo::game
