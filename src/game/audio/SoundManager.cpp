#include "game/audio/SoundManager.hpp"

#include "game/core/GameManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void SoundManager::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &SoundManager::OnGamePaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &SoundManager::OnGameResume);
}

// The table's sounds are made the first time they must be heard: with a sound device, the
// mixer starts on the short ones now, off the frame loop; a game nobody hears never makes them.
// A music track is made when a scene that plays it comes (PrepareSound): five tracks made
// ahead would hold some fifteen megabytes for the one or two a session hears.
void SoundManager::Start() {
    platform::AudioMixer& mixer = engine().Service<platform::AudioMixer>();
    for (const SoundData& entry : sounds) {
        if (entry.clip && entry.clip->length() <= kMadeAheadUpTo) mixer.Prepare(entry.clip);
    }
}

void SoundManager::PrepareSound(std::string_view name) {
    if (const SoundData* entry = GetSound(name)) engine().Service<platform::AudioMixer>().Prepare(entry->clip);
}

void SoundManager::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &SoundManager::OnGamePaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &SoundManager::OnGameResume);
}

const SoundData* SoundManager::GetSound(std::string_view name) const {
    for (const SoundData& entry : sounds) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

void SoundManager::PlaySound(std::string_view name, std::uint64_t delay) { PlaySound(name, delay, glm::vec3(0)); }

void SoundManager::PlaySound(std::string_view name, std::uint64_t delay, glm::vec3 pos) {
    const SoundData* entry = GetSound(name);
    if (!entry) return;
    const auto seconds = static_cast<float>(delay);
    AudioController& controller = MakeSoundObject(*entry, pos);
    if (entry->PlayOnAwake) {
        controller.source->Play();
    } else {
        controller.source->PlayDelayed(seconds);
    }
    double clipLength = entry->clip ? entry->clip->length() : 0;
    controller.Begin(entry->Name, false, entry->loop ? -1 : clipLength + seconds);
}

void SoundManager::PlayThisMusicOnScene(std::string_view MusicName) {
    const SoundData* entry = GetSound(MusicName);
    if (!entry) return;
    if (AudioController* current = currentBGMusic.Get()) engine().Destroy(current->gameObject());
    AudioController& controller = MakeSoundObject(*entry, glm::vec3(0));
    currentBGMusic = controller;
    controller.source->loop = true;  // music loops whatever its entry says
    controller.source->bus = platform::AudioSource::Bus::Music;  // under the music slider
    controller.source->Play();
    controller.Begin(entry->Name, true, -1);
}

AudioController& SoundManager::MakeSoundObject(const SoundData& entry, glm::vec3 position) {
    platform::GameObject& object = engine().CreateObject(entry.Name);
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<platform::AudioSource>();
    auto& controller = object.AddComponent<AudioController>();
    controller.source = source;
    source.clip = entry.clip;
    source.loop = entry.loop;
    source.spatialBlend = entry.is3DSound ? 1.0f : 0.0f;
    source.volume = entry.volume;
    source.minDistance = static_cast<float>(entry.minDistance);
    source.maxDistance = static_cast<float>(entry.maxDistance);
    source.rolloffMode = entry.mode;
    return controller;
}

}  // namespace kippo::game
