#pragma once

#include <vector>

#include "game/mechanisms/Destroy.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// On a rope object whose children are its links: `dest` holds the links' removals in rope order
// (top first), so a cut at link k lets links k to the end fall away and fade. Entries may be empty.
class ZoRopeCutController : public platform::Component {
public:
    std::vector<platform::Handle<Destroy>> dest;

    // Drops and removes the links from `val` to the end; the links above it keep hanging.
    void StartDestroy(int val);
};

}  // namespace kippo::game
