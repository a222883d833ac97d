#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {
class Engine;
class SettingsStore;
}  // namespace kippo::platform

namespace kippo::game {

// The player's desktop options, kept in the engine's key-value settings (the data folder's
// settings file), apart from the encrypted save and its progress: the volume sliders (the
// settings menu's music and sound switches still mute on their own), the window, the key and
// controller bindings, and the comfort options. Each is read where it takes effect, so a change
// counts at once and lasts across starts. Values out of range read as their default.
class PlayerOptions : public platform::EngineService {
public:
    // When to draw the HUD's on-screen buttons: Auto hides them once a key or controller is
    // used and shows them again at a touch.
    enum class TouchControls { Auto, Always, Never };

    static constexpr const char* kMusicVolume = "MusicVolume";  // percent
    static constexpr const char* kSoundVolume = "SoundVolume";  // percent
    static constexpr const char* kFullscreen = "Fullscreen";
    static constexpr const char* kWindowWidth = "WindowWidth";
    static constexpr const char* kWindowHeight = "WindowHeight";
    static constexpr const char* kReduceMotion = "ReduceMotion";
    static constexpr const char* kTouchControls = "TouchControls";  // "auto", "always", "never"
    static constexpr glm::ivec2 kDefaultWindow{1280, 720};

    explicit PlayerOptions(platform::Engine& engine);

    // 0..1, in steps of a percent.
    float musicVolume() const;
    float soundVolume() const;
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    bool fullscreen() const;
    void SetFullscreen(bool on);
    glm::ivec2 windowSize() const;
    void SetWindowSize(glm::ivec2 size);

    // No camera shake, softer cinematics.
    bool reduceMotion() const;
    void SetReduceMotion(bool on);

    TouchControls touchControls() const;
    void SetTouchControls(TouchControls mode);
    static std::string_view Name(TouchControls mode);

    // The bindings of one action as the content writes them ("Keys.Jump" -> "Space,W"); empty
    // when the player never changed them.
    std::string Binding(std::string_view key) const;
    void SetBinding(std::string_view key, std::string_view text);
    void ClearBinding(std::string_view key);

    // Gives the engine's services what they follow: the mixer's volumes.
    void Apply();

private:
    float Percent(const char* key) const;
    void SetPercent(const char* key, float share);

    platform::Engine& engine_;
    platform::SettingsStore& store_;
};

}  // namespace kippo::game
