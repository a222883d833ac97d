#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The free-video marker pair. No video service feeds it, so it leaves both pictures as the
// menu set them.
class ZoVideoAvailbelMeta : public platform::Component {
public:
    platform::Handle<platform::GameObject> Available;
    platform::Handle<platform::GameObject> NotAvailable;
};

}  // namespace kippo::game
