/*
 * Looks after one sound object from Begin to its removal. Level events pause and resume both the
 * source and the removal timer, while LateUpdate applies the player's switches and watches for the
 * moment the sound is first heard playing.
 */
#include "game/audio/AudioController.hpp"

#include "game/audio/AudioSettings.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::game {

void AudioController::Awake() { source = gameObject().GetComponent<platform::AudioSource>(); }

void AudioController::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &AudioController::OnGamePaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &AudioController::OnGameResume);
}

void AudioController::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &AudioController::OnGamePaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &AudioController::OnGameResume);
}

void AudioController::Begin(std::string soundName, bool isMusic, double lifetime) {
    soundName_ = std::move(soundName);
    isMusic_ = isMusic;
    if (lifetime >= 0) ScheduleRemoval(lifetime);
    ApplySwitches();
    AnnounceOnceStarted();
}

void AudioController::LateUpdate() {
    ApplySwitches();
    AnnounceOnceStarted();
}

void AudioController::OnGamePaused() {
    // A repeated pause is ignored, since measuring the remaining life again from the old due time
    // would make it too short.
    if (pausedWithLevel_) return;
    pausedWithLevel_ = true;
    if (source) source->Pause();
    if (removeAt_ >= 0) {
        // Due at 12 and paused at 10.5 leaves 1.5 seconds; resumed at 40, the object goes at 41.5.
        // With no removal planned, lifeAtPause_ stays at -1 and resuming schedules nothing.
        lifeAtPause_ = removeAt_ - engine().time().time;
        CancelInvoke("RemoveSound");
    }
}

void AudioController::OnGameResume() {
    if (!pausedWithLevel_) return;
    pausedWithLevel_ = false;
    if (source) source->UnPause();
    if (lifeAtPause_ >= 0) ScheduleRemoval(lifeAtPause_);
    lifeAtPause_ = -1;
}

void AudioController::OnSoundMute() {
    mutedByCall_ = true;
    ApplySwitches();
}

void AudioController::OnSoundUnMute() {
    mutedByCall_ = false;
    ApplySwitches();
}

void AudioController::ApplySwitches() {
    if (!source) return;
    bool allowed = isMusic_ ? AudioSettings::MusicAllowed() : AudioSettings::SoundAllowed();
    // Muting leaves the source playing, so it is heard again further on, not from its start.
    source->mute = mutedByCall_ || !allowed;
}

void AudioController::AnnounceOnceStarted() {
    // Asked again each frame until the source plays, then never again.
    if (announced_ || soundName_.empty() || !source || !source->isPlaying()) return;
    announced_ = true;
    platform::Trace::Write("sound", {{"name", soundName_}});
}

void AudioController::ScheduleRemoval(double after) {
    removeAt_ = engine().time().time + after;
    Invoke("RemoveSound", after, [this] { engine().Destroy(gameObject()); });
}

}  // namespace kippo::game
