#include "content/ads/HouseAdClock.hpp"

#include "content/ads/HouseAdNetwork.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void HouseAdClock::Update() {
    // The engine's network may have been replaced since this clock was made (tests do); it is
    // looked at again only then.
    auto& service = engine().Service<platform::AdNetworkService>();
    if (!seen_ || service.installs() != installsSeen_) {
        seen_ = true;
        installsSeen_ = service.installs();
        house_ = dynamic_cast<HouseAdNetwork*>(&service.network());
    }
    if (house_) house_->Tick(engine().time().unscaledDeltaTime);
}

}  // namespace kippo::content
