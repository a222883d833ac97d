#pragma once

#include "game/menus/FlagPairMeta.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The sound switch's two pictures, following the sound setting.
class ZoSoundMeta : public FlagPairMeta {
public:
    platform::Handle<platform::GameObject> SoundOn;
    platform::Handle<platform::GameObject> SoundOff;

protected:
    bool Flag() const override;
    platform::GameObject* OnObject() const override { return SoundOn.Get(); }
    platform::GameObject* OffObject() const override { return SoundOff.Get(); }
};

}  // namespace kippo::game
