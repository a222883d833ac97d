/*
 * Prepares its track when enabled, then asks the SoundManager to play it when a ball enters.
 */
#include "game/audio/MusicZone.hpp"

#include "game/audio/SoundManager.hpp"
#include "game/core/BallTags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void MusicZone::OnEnable() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PrepareSound(MusicName);
}

void MusicZone::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    SoundManager* manager = SoundManager::Instance();
    if (!manager) return;
    AudioController* current = manager->currentBGMusic.Get();
    // Sound objects carry their table entry's name, so the name tells which track is on.
    if (current && current->gameObject().name() == MusicName) return;
    manager->PlayThisMusicOnScene(MusicName);
}

}  // namespace kippo::game
