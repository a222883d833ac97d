#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The game's contact with the ad network. Until the network's glue is in, no interstitial is
// ever loaded: asking for one is logged and shows nothing, so the menus go on as they would when
// the network has no ad ready. The first copy to wake is the instance and is kept across scene
// loads; a later copy removes itself.
class AdsManager : public platform::Component {
public:
    // The instance, or null before the first scene has made one.
    static AdsManager* Instance() { return instance.Get(); }

    // True when an interstitial was shown; never waits for it to close.
    bool ShowInterstatial();

protected:
    void Awake() override;

private:
    static inline platform::Handle<AdsManager> instance;
};

}  // namespace kippo::game
