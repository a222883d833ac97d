#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Sets the enabled setting of every component still alive in `components`.
inline void SetAllEnabled(const std::vector<platform::Handle<platform::Component>>& components, bool enabled) {
    for (const auto& handle : components) {
        if (platform::Component* c = handle.Get()) c->SetEnabled(enabled);
    }
}

}  // namespace kippo::game
