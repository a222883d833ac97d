#include "game/audio/MusicPlayer.hpp"

#include "game/audio/SoundManager.hpp"

namespace kippo::game {

void MusicPlayer::OnEnable() {
    // The track is made while the scene gets going (the loading screen), ready when it plays.
    if (SoundManager* manager = SoundManager::Instance()) manager->PrepareSound(MusicName);
    Invoke("Play", 0.1, [this] { Play(); });
}

void MusicPlayer::Play() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayThisMusicOnScene(MusicName);
}

}  // namespace kippo::game
