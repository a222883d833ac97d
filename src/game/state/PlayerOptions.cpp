/*
 * Translates between typed options and the plain integers and text held in the settings store. No
 * option is cached here: getters read the store each time and replace unusable values with a
 * default, without writing the correction back. Volume setters also push both volumes to the mixer
 * through Apply(), while the other setters only store.
 */
#include "game/state/PlayerOptions.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.hpp"
#include "platform/device/SettingsStore.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

constexpr int kSmallestWindow = 320;
constexpr int kLargestWindow = 16384;

}  // namespace

// The store is looked up once and held by reference, so it must outlive this object.
PlayerOptions::PlayerOptions(platform::Engine& engine)
    : engine_(engine), store_(engine.Service<platform::SettingsStore>()) {}

float PlayerOptions::Percent(const char* key) const {
    int percent = store_.GetInt(key, 100);
    // Out-of-range values become full volume instead of being clamped: a stored 150 or -5 reads as
    // 1.0.
    return percent < 0 || percent > 100 ? 1.0f : static_cast<float>(percent) / 100.0f;
}

void PlayerOptions::SetPercent(const char* key, float share) {
    // Rounds to the nearest whole percent, where a plain cast would cut down: 0.456 is stored as
    // 46, not 45.
    store_.SetInt(key, static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100)));
    Apply();
}

float PlayerOptions::musicVolume() const {
    return Percent(kMusicVolume);
}
float PlayerOptions::soundVolume() const {
    return Percent(kSoundVolume);
}
void PlayerOptions::SetMusicVolume(float volume) {
    SetPercent(kMusicVolume, volume);
}
void PlayerOptions::SetSoundVolume(float volume) {
    SetPercent(kSoundVolume, volume);
}

bool PlayerOptions::fullscreen() const {
    return store_.GetInt(kFullscreen, 0) == 1;
}
void PlayerOptions::SetFullscreen(bool on) {
    store_.SetInt(kFullscreen, on ? 1 : 0);
}

glm::ivec2 PlayerOptions::windowSize() const {
    glm::ivec2 size(store_.GetInt(kWindowWidth, kDefaultWindow.x), store_.GetInt(kWindowHeight, kDefaultWindow.y));
    auto fits = [](int side) { return side >= kSmallestWindow && side <= kLargestWindow; };
    // One bad side discards both, so a stored 200 x 900 reads as 1280 x 720, never as a mix.
    return fits(size.x) && fits(size.y) ? size : kDefaultWindow;
}

void PlayerOptions::SetWindowSize(glm::ivec2 size) {
    if (size == windowSize()) return;  // a write a frame while the window is dragged is plenty
    store_.SetInt(kWindowWidth, size.x);
    store_.SetInt(kWindowHeight, size.y);
}

bool PlayerOptions::reduceMotion() const {
    return store_.GetInt(kReduceMotion, 0) == 1;
}
void PlayerOptions::SetReduceMotion(bool on) {
    store_.SetInt(kReduceMotion, on ? 1 : 0);
}

std::string_view PlayerOptions::Name(TouchControls mode) {
    switch (mode) {
        case TouchControls::Always:
            return "always";
        case TouchControls::Never:
            return "never";
        case TouchControls::Auto:
            break;
    }
    return "auto";
}

PlayerOptions::TouchControls PlayerOptions::touchControls() const {
    std::string text = store_.GetString(kTouchControls, "auto");
    for (TouchControls mode : {TouchControls::Always, TouchControls::Never}) {
        // The match is exact, so any other spelling falls through to Auto.
        if (text == Name(mode)) return mode;
    }
    return TouchControls::Auto;
}

void PlayerOptions::SetTouchControls(TouchControls mode) {
    store_.SetString(kTouchControls, Name(mode));
}

std::string PlayerOptions::Binding(std::string_view key) const {
    return store_.GetString(key);
}
void PlayerOptions::SetBinding(std::string_view key, std::string_view text) {
    store_.SetString(key, text);
}
void PlayerOptions::ClearBinding(std::string_view key) {
    store_.DeleteKey(key);
}

// The constructor does not call this, so stored volumes reach the mixer at the first call here or
// from a volume setter.
void PlayerOptions::Apply() {
    auto& mixer = engine_.Service<platform::AudioMixer>();
    mixer.SetVolume(platform::AudioSource::Bus::Music, musicVolume());
    mixer.SetVolume(platform::AudioSource::Bus::Sound, soundVolume());
}

}  // namespace kippo::game
