#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Keeps one live copy of a template (a falling block, a breakable stone) at its own world
// pose: made when enabled, replaced by a fresh one on every revive, gone with the component.
// The copy is a separate object, so breaking or moving it leaves the template as it was.
class ObjectReSpawner : public platform::Component {
public:
    std::string ObjectToSpawn;  // template path; empty: does nothing
    platform::Handle<platform::GameObject> spawnedObject;

    void OnLevelRevive();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();
    void DiscardCopy();
};

}  // namespace kippo::game
