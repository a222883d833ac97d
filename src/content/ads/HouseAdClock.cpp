#include "content/ads/HouseAdClock.hpp"

#include "content/ads/HouseAdNetwork.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void HouseAdClock::Update() {
    // The engine's network may have been replaced since this clock was made (tests do).
    auto* house = dynamic_cast<HouseAdNetwork*>(&engine().Service<platform::AdNetworkService>().network());
    if (house) house->Tick(engine().time().unscaledDeltaTime);
}

}  // namespace kippo::content
