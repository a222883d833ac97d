#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// Keeps the revive count's label empty: revives cost nothing to count.
class ZoLifeReviveMeta : public platform::Component {
public:
    platform::Handle<platform::Label> label;  // of its own object; taken again whenever it is missing

protected:
    void OnEnable() override { label = gameObject().GetComponent<platform::Label>(); }
    void Update() override;
};

}  // namespace kippo::game
