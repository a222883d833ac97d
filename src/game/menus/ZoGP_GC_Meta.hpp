#pragma once

#include "game/menus/FlagPairMeta.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Signed in to the games service or not; nothing signs in, so Off shows.
class ZoGP_GC_Meta : public FlagPairMeta {
public:
    platform::Handle<platform::GameObject> On;
    platform::Handle<platform::GameObject> Off;

protected:
    bool Flag() const override;
    platform::GameObject* OnObject() const override { return On.Get(); }
    platform::GameObject* OffObject() const override { return Off.Get(); }
};

}  // namespace kippo::game
