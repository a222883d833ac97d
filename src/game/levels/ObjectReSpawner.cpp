#include "game/levels/ObjectReSpawner.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ObjectReSpawner::OnEnable() {
    Spawn();
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ObjectReSpawner::OnLevelRevive);
}

void ObjectReSpawner::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ObjectReSpawner::OnLevelRevive);
    DiscardCopy();
}

void ObjectReSpawner::OnLevelRevive() {
    if (ObjectToSpawn.empty()) return;
    DiscardCopy();
    Spawn();
}

void ObjectReSpawner::Spawn() {
    if (ObjectToSpawn.empty()) return;
    spawnedObject = engine().Instantiate(ObjectToSpawn, transform().position(), transform().rotation());
}

void ObjectReSpawner::DiscardCopy() {
    platform::GameObject* copy = spawnedObject.Get();
    if (!copy) return;  // already broken by play: nothing to take away
    // Off at once, so the old copy and the new one never stand in the world together.
    copy->SetActive(false);
    engine().Destroy(*copy);
    spawnedObject.Reset();
}

}  // namespace kippo::game
