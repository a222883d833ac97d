#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GameSession.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

std::shared_ptr<const AudioClip> LoudTone(double seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(20000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050));
    return std::make_shared<const AudioClip>("tone", 22050, std::move(samples));
}

// Points SDL at one of its audio drivers for one test, and shuts SDL down after it.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SDL_Quit();
    }
};

// A game with its sound device open on SDL's dummy driver, which plays nothing at a device's pace.
struct DummyDevice {
    AudioDriver driver{"dummy"};
    app::GameSession session;
    platform::Engine& engine = session.engine();
    AudioMixer& mixer = engine.Service<AudioMixer>();
    bool open = mixer.OpenDevice();
};

TEST(AudioMixer, IsSilentUntilADeviceIsOpened) {
    app::GameSession session;
    platform::Engine& engine = session.engine();
    auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = LoudTone(0.5);
    source.Play();
    session.Frames(2);
    AudioMixer& mixer = engine.Service<AudioMixer>();
    EXPECT_FALSE(mixer.hasDevice());
    EXPECT_EQ(mixer.busyChannels(), 0);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioMixer, FallsBackToSilenceWithOneLineWhenNoDeviceOpens) {
    AudioDriver driver("no-such-driver");
    Log::SetEchoToStderr(false);
    LogCapture log;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    EXPECT_FALSE(engine.Service<AudioMixer>().OpenDevice());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(line.rfind("no sound device (", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("): the game plays silently")) << line;

    auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = LoudTone(0.5);
    source.Play();
    session.Step(0.25);
    EXPECT_NEAR(source.time(), 0.25, 1e-6);
    Log::SetEchoToStderr(true);
}

// SDL's disk driver writes what the device mixes to a file, at the pace of a real device.
TEST(AudioMixer, TheDeviceFollowsItsSources) {
    AudioDriver driver("disk");
    auto file = std::filesystem::temp_directory_path() / ("kippo-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        app::GameSession session;
        platform::Engine& engine = session.engine();
        AudioMixer& mixer = engine.Service<AudioMixer>();
        ASSERT_TRUE(mixer.OpenDevice());
        // SDL_mixer stamps a pause with SDL's millisecond clock, and a stamp of 0 reads as "not
        // paused": a fast machine reaches the pause below within SDL's first millisecond.
        while (SDL_GetTicks() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        GameObject& speaker = engine.CreateObject("Speaker");
        auto& source = speaker.AddComponent<AudioSource>();
        source.clip = LoudTone(0.5);
        source.loop = true;
        source.PlayDelayed(0.05);
        session.Frames(1);
        EXPECT_EQ(mixer.busyChannels(), 0) << "still waiting out its delay";
        session.Step(0.05);
        EXPECT_EQ(mixer.busyChannels(), 1);

        source.Pause();
        session.Frames(1);
        EXPECT_EQ(Mix_Paused(-1), 1);
        source.UnPause();
        session.Frames(1);
        EXPECT_EQ(Mix_Paused(-1), 0);

        source.Play();  // a restart takes a fresh start on the device, not a second channel
        session.Frames(1);
        EXPECT_EQ(mixer.busyChannels(), 1);

        // Something must reach the device's output: wait for a loud sample in the file.
        bool heard = false;
        for (int attempt = 0; attempt < 200 && !heard; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            std::ifstream in(file, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (size_t i = 0; i + 1 < bytes.size() && !heard; i += 2) {
                auto value = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
                heard = std::abs(value) > 5000;
            }
        }
        EXPECT_TRUE(heard);

        engine.Destroy(speaker);
        session.Frames(1);
        EXPECT_EQ(mixer.busyChannels(), 0) << "a destroyed source's channel is halted";
    }
    std::filesystem::remove(file);
}

// A music track is held by the device in its own format only while a source plays it: the menu's
// track gives its copy back when the level's starts. A short sound stays for its next time.
TEST(AudioMixer, ATrackNoSourcePlaysGivesItsDeviceCopyBack) {
    DummyDevice device;
    ASSERT_TRUE(device.open);
    app::GameSession& session = device.session;
    platform::Engine& engine = device.engine;
    AudioMixer& mixer = device.mixer;
    auto& track = engine.CreateObject("Track").AddComponent<AudioSource>();
    track.clip = LoudTone(3.0);
    track.loop = true;
    auto& blip = engine.CreateObject("Blip").AddComponent<AudioSource>();
    blip.clip = LoudTone(0.2);
    track.Play();
    blip.Play();
    session.Frames(1);
    EXPECT_EQ(mixer.deviceClips(), 2u);
    EXPECT_EQ(mixer.busyChannels(), 2);

    track.Stop();
    blip.Stop();
    session.Frames(1);
    EXPECT_EQ(mixer.deviceClips(), 1u) << "the track's copy is given back, the blip's kept";
    track.Play();
    session.Frames(1);
    EXPECT_EQ(mixer.deviceClips(), 2u) << "and made again when the track comes back";
    EXPECT_GE(mixer.busyChannels(), 1);
}

// The player's sliders scale what the device plays: a sound at 0.5 goes to the device at half
// its volume, and the music slider leaves it alone.
TEST(AudioMixer, TheVolumeOfABusScalesItsSourcesOnTheDevice) {
    DummyDevice device;
    ASSERT_TRUE(device.open);
    app::GameSession& session = device.session;
    platform::Engine& engine = device.engine;
    AudioMixer& mixer = device.mixer;
    auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = LoudTone(1);
    source.loop = true;
    source.volume = 0.8f;
    source.Play();
    auto deviceVolume = [&] {
        session.Frames(1);
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel)) return Mix_Volume(channel, -1);
        }
        return -1;
    };
    const int full = deviceVolume();
    EXPECT_EQ(full, std::lround(0.8 * MIX_MAX_VOLUME));
    struct Case {
        const char* why;
        float sound, music;
        int expected;
    } const cases[] = {
        {"sound at half", 0.5f, 1, static_cast<int>(std::lround(0.4 * MIX_MAX_VOLUME))},
        {"music at nought: no sound is music", 1, 0, full},
        {"sound at nought", 0, 1, 0},
        {"out of range is kept in range", 3, 1, full},
    };
    for (const Case& c : cases) {
        mixer.SetVolume(AudioSource::Bus::Sound, c.sound);
        mixer.SetVolume(AudioSource::Bus::Music, c.music);
        EXPECT_EQ(deviceVolume(), c.expected) << c.why;
    }
    source.bus = AudioSource::Bus::Music;
    mixer.SetVolume(AudioSource::Bus::Music, 0.5f);
    EXPECT_EQ(deviceVolume(), std::lround(0.4 * MIX_MAX_VOLUME)) << "a music source follows the music slider";
}

// Five loud sounds at once on the real device: SDL's sum alone would flatten them at full
// scale; the device's limiter keeps every sample under it.
TEST(AudioMixer, TheDevicesMixNeverClips) {
    AudioDriver driver("disk");
    auto file = std::filesystem::temp_directory_path() / ("kippo-limit-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::vector<std::int16_t> heard;
    {
        app::GameSession session;
        platform::Engine& engine = session.engine();
        ASSERT_TRUE(engine.Service<AudioMixer>().OpenDevice());
        for (int i = 0; i < 5; ++i) {
            auto& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
            source.clip = LoudTone(1.0);
            source.loop = true;
            source.Play();
        }
        session.Frames(1);
        // Half a second of the device's output, stereo 16-bit at 44.1 kHz: on a busy machine the
        // device thread may write its first buffers before all five sounds have started.
        for (int attempt = 0; attempt < 400 && heard.size() < 2 * 22050; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            std::ifstream in(file, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            heard.assign(bytes.size() / 2, 0);
            std::memcpy(heard.data(), bytes.data(), heard.size() * 2);
        }
    }
    std::filesystem::remove(file);
    ASSERT_GE(heard.size(), 2u * 22050);
    int loudest = 0;
    for (std::int16_t sample : heard) loudest = std::max(loudest, std::abs(int{sample}));
    EXPECT_GT(loudest, 25000) << "the pile is heard loud";
    EXPECT_LT(loudest, 32767) << "and never clipped";
}

TEST(AudioMixer, AClipThatEndsLetsItsChannelGo) {
    DummyDevice device;
    ASSERT_TRUE(device.open);
    app::GameSession& session = device.session;
    platform::Engine& engine = device.engine;
    AudioMixer& mixer = device.mixer;
    auto& looping = engine.CreateObject("Loop").AddComponent<AudioSource>();
    looping.clip = LoudTone(0.2);
    looping.loop = true;
    looping.Play();
    session.Frames(1);
    ASSERT_EQ(mixer.busyChannels(), 1);
    // The loop flag switched off mid-play: the source ends in game time, and its looping
    // channel must not ring on for ever.
    looping.loop = false;
    session.Step(0.3);
    EXPECT_EQ(mixer.busyChannels(), 0);
}

}  // namespace
}  // namespace kippo::platform
