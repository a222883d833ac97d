#pragma once

#include "game/menus/FlagPairMeta.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The personalised-ads switch's two pictures, following the player's stored consent.
class PersonalisedAdsMeta : public FlagPairMeta {
public:
    platform::Handle<platform::GameObject> ConsentOn;
    platform::Handle<platform::GameObject> ConsentOff;

protected:
    bool Flag() const override;
    platform::GameObject* OnObject() const override { return ConsentOn.Get(); }
    platform::GameObject* OffObject() const override { return ConsentOff.Get(); }
};

}  // namespace kippo::game
