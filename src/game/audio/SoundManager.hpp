#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/audio/AudioController.hpp"
#include "game/audio/SoundData.hpp"
#include "game/core/Singleton.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// All of the game's sound: asked for by name, each request makes its own short-lived sound
// object in the current scene (so a sound can overlap itself), and one looping music object at
// a time. Sound objects pause and resume with the level on their own (AudioController).
class SoundManager : public Singleton<SoundManager> {
public:
    std::vector<SoundData> sounds;  // the sound table, music tracks included
    platform::Handle<AudioController> currentBGMusic;

    // The first entry named exactly `name`, in table order; null when there is none.
    const SoundData* GetSound(std::string_view name) const;
    // Plays the sound at the world origin (or at `pos`) after `delay` seconds. An unknown name
    // plays nothing and says nothing.
    void PlaySound(std::string_view name, std::uint64_t delay);
    void PlaySound(std::string_view name, std::uint64_t delay, glm::vec3 pos);
    // Replaces the current music, always looping; the same name again restarts it. An unknown
    // name leaves the current music playing.
    void PlayThisMusicOnScene(std::string_view MusicName);
    // Starts making a sound that will be heard soon (a scene's music), so it is ready in time.
    void PrepareSound(std::string_view name);
    static constexpr double kMadeAheadUpTo = 5.0;  // seconds: effects and stingers, not music

    // Pausing is the sound objects' own business; the manager only listens.
    void OnGamePaused() {}
    void OnGameResume() {}

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    AudioController& MakeSoundObject(const SoundData& entry, glm::vec3 position);
};

}  // namespace kippo::game
