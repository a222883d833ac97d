#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// Lives are unlimited: the count stays empty and the infinity marker shows instead.
class ZoLivesMeta : public platform::Component {
public:
    platform::Handle<platform::Label> label;  // the label of its own object, taken when enabled
    platform::Handle<platform::GameObject> InfiniteLives;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace kippo::game
