#pragma once

#include "game/menus/FlagPairMeta.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The music switch's two pictures, following the music setting.
class ZoMusicMeta : public FlagPairMeta {
public:
    platform::Handle<platform::GameObject> MusicOn;
    platform::Handle<platform::GameObject> MusicOff;

protected:
    bool Flag() const override;
    platform::GameObject* OnObject() const override { return MusicOn.Get(); }
    platform::GameObject* OffObject() const override { return MusicOff.Get(); }
};

}  // namespace kippo::game
