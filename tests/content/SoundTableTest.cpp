#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GameSession.hpp"
#include "content/GameContent.hpp"
#include "content/MusicTracks.hpp"
#include "content/SoundTable.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Biquad.hpp"
#include "platform/audio/LoudnessMeter.hpp"
#include "platform/audio/OfflineMixer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"
#include "support/GameStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::content {
namespace {

using platform::AudioClip;
using platform::LoudnessMeter;

const char* const kEffectNames[] = {"BallJump1",   "BallJump2",  "BallSurprise",      "BallHurt",   "BallHappy",
                                    "CollectStar", "CheckPoint", "EnemyRangeCrossed", "StoneBreak", "PowerNotReady"};
const char* const kTrackNames[] = {kMenuScene, "DerezIdude", "Desert", "Forest", kBossMusic};

const game::SoundData* Find(std::string_view name) {
    for (const game::SoundData& entry : SoundTable()) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

// The loudness a player hears: the clip's own at its table volume.
double HeardLoudness(const game::SoundData& entry) {
    return LoudnessMeter::Measure(*entry.clip).loudness + LoudnessMeter::Decibels(entry.volume);
}

TEST(SoundTable, HoldsEveryEffectAndEveryTrackOnce) {
    for (const char* name : kEffectNames) {
        SCOPED_TRACE(name);
        const game::SoundData* entry = Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->clip, nullptr);
        EXPECT_GT(entry->clip->length(), 0.1);
        EXPECT_LT(entry->clip->length(), 1.0) << "effects are short";
        EXPECT_FALSE(entry->loop);
    }
    EXPECT_TRUE(Find("EnemyRangeCrossed")->is3DSound) << "heard at the donut";
    for (const char* name : kTrackNames) {
        SCOPED_TRACE(name);
        const game::SoundData* entry = Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->clip, nullptr);
        EXPECT_TRUE(entry->loop);
        EXPECT_EQ(SoundKindOf(name), SoundKind::Music);
        EXPECT_GT(entry->clip->length(), 20.0) << "a tune long enough not to wear thin";
        EXPECT_LT(entry->clip->length(), 60.0);
    }
    const auto& table = SoundTable();
    for (size_t i = 0; i < table.size(); ++i) {
        for (size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].Name, table[j].Name);
    }
    EXPECT_EQ(SoundKindOf("NoSuchSound"), std::nullopt);
}

// Every sound as the player hears it: nothing clips, an effect alone keeps 6 dB of headroom,
// and each kind sits in its loudness band, so a reward is never drowned by a hurt and the
// music never covers the effects.
TEST(SoundTable, EverySoundIsAsLoudAsItsKindWithHeadroom) {
    struct Band {
        SoundKind kind;
        double low, high;  // LUFS heard
    };
    const Band bands[] = {{SoundKind::Reward, -17, -13},   {SoundKind::Reaction, -19, -15},
                          {SoundKind::Movement, -21, -16}, {SoundKind::Danger, -20, -15.5},
                          {SoundKind::Music, -21, -17}};
    double quietestReward = 0, loudestDanger = -100, quietestEffect = 0, loudestMusic = -100;
    for (const game::SoundData& entry : SoundTable()) {
        SCOPED_TRACE(entry.Name);
        std::optional<SoundKind> kind = SoundKindOf(entry.Name);
        ASSERT_TRUE(kind);
        platform::AudioLevels levels = LoudnessMeter::Measure(*entry.clip);
        int loudest = 0;
        for (std::int16_t sample : entry.clip->samples()) loudest = std::max(loudest, std::abs(int{sample}));
        EXPECT_LT(loudest, 32767) << "a clipped sample";
        if (kind != SoundKind::Music) EXPECT_LE(levels.peak, kEffectCeiling + 0.01);
        const double heard = HeardLoudness(entry);
        const Band& band = *std::find_if(std::begin(bands), std::end(bands), [&](const Band& b) { return b.kind == kind; });
        EXPECT_GE(heard, band.low);
        EXPECT_LE(heard, band.high);
        if (kind == SoundKind::Reward) quietestReward = std::min(quietestReward, heard);
        if (kind == SoundKind::Danger) loudestDanger = std::max(loudestDanger, heard);
        if (kind == SoundKind::Music) loudestMusic = std::max(loudestMusic, heard);
        else quietestEffect = std::min(quietestEffect, heard);
    }
    EXPECT_LE(loudestDanger, quietestReward) << "hurt and danger are firm, never over a reward";
    EXPECT_LT(loudestMusic, quietestEffect) << "the music stays under every effect";
}

TEST(SoundTable, TracksLoopWithoutASeamAndSpareSmallSpeakers) {
    for (const char* name : kTrackNames) {
        SCOPED_TRACE(name);
        const AudioClip& clip = *Find(name)->clip;
        const auto& s = clip.samples();
        // The jump from the last sample to the first is no larger than the steps around it.
        int step = 0;
        for (size_t i = 1; i < 32; ++i)
            step = std::max({step, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::abs(s.front() - s.back()), step);
        // Little of the energy lies where a phone's speaker cannot follow.
        platform::Biquad cut = platform::Biquad::HighPass(150, clip.sampleRate());
        double all = 0, above = 0;
        for (std::int16_t sample : s) {
            double x = sample / 32768.0;
            double high = cut.Process(x);
            all += x * x;
            above += high * high;
        }
        EXPECT_LT(1 - above / all, 0.2) << "share of the energy below 150 Hz";
    }
}

// Each track is a band, not a tune over a hum: the chords are heard under the melody (not far
// below it), and bass and drums carry weight of their own.
TEST(SoundTable, EveryPartOfEachTrackIsHeard) {
    for (const char* name : kTrackNames) {
        SCOPED_TRACE(name);
        auto stems = MusicStems(name);
        ASSERT_EQ(stems.size(), 4u);
        double loudness[4];
        for (size_t i = 0; i < 4; ++i) loudness[i] = LoudnessMeter::Measure(*stems[i]).loudness;
        const double whole = kMusicLoudness;
        const double melody = loudness[0], chords = loudness[1], bass = loudness[2], drums = loudness[3];
        EXPECT_GT(melody, whole - 4) << "the melody leads";
        EXPECT_GT(chords, melody - 8) << "the chords are heard";
        EXPECT_LT(chords, melody) << "under the melody";
        EXPECT_GT(bass, whole - 12);
        EXPECT_GT(drums, whole - 14) << "even the gentlest tracks keep a pulse";
    }
    EXPECT_TRUE(MusicStems("NoSuchTrack").empty());
}

// Energy in 10 ms frames over the first 0.2 s, as a shape in time.
std::vector<double> Contour(const AudioClip& clip) {
    std::vector<double> frames;
    const auto frame = static_cast<size_t>(clip.sampleRate() / 100);
    for (size_t begin = 0; begin + frame <= std::min(clip.samples().size(), 20 * frame); begin += frame) {
        double sum = 0;
        for (size_t i = begin; i < begin + frame; ++i) sum += std::pow(clip.samples()[i] / 32768.0, 2);
        frames.push_back(std::sqrt(sum / static_cast<double>(frame)));
    }
    return frames;
}

TEST(SoundTable, TheTwoJumpsSoundDifferent) {
    std::vector<double> one = Contour(*Find("BallJump1")->clip);
    std::vector<double> two = Contour(*Find("BallJump2")->clip);
    const size_t n = std::min(one.size(), two.size());
    double meanOne = 0, meanTwo = 0;
    for (size_t i = 0; i < n; ++i) meanOne += one[i] / n, meanTwo += two[i] / n;
    double cross = 0, varOne = 0, varTwo = 0;
    for (size_t i = 0; i < n; ++i) {
        cross += (one[i] - meanOne) * (two[i] - meanTwo);
        varOne += std::pow(one[i] - meanOne, 2);
        varTwo += std::pow(two[i] - meanTwo, 2);
    }
    EXPECT_LT(cross / std::sqrt(varOne * varTwo), 0.6) << "their loudness moves alike in time";
}

// The worst a player can hear: three effects with their loudest moments together, on top of
// the loudest moment of the music. Summed plainly it would clip; through the mix it must not.
TEST(SoundTable, AWorstCaseOverlapThroughTheMixNeverClips) {
    auto peakAt = [](const AudioClip& clip) {
        const auto& s = clip.samples();
        return static_cast<double>(std::max_element(s.begin(), s.end(), [](auto a, auto b) {
                   return std::abs(a) < std::abs(b);
               }) - s.begin()) / clip.sampleRate();
    };
    const game::SoundData* music = Find("DonutKing");
    const double at = peakAt(*music->clip);
    platform::OfflineMixer mixer;
    mixer.Add(music->clip, 0, music->volume, true);
    double plainPeak = std::abs(*std::max_element(music->clip->samples().begin(), music->clip->samples().end(),
                                                 [](auto a, auto b) { return std::abs(a) < std::abs(b); })) /
                       32768.0 * music->volume;
    for (const char* name : {"CollectStar", "BallHurt", "StoneBreak"}) {
        const game::SoundData* effect = Find(name);
        mixer.Add(effect->clip, at - peakAt(*effect->clip), effect->volume);
        plainPeak += std::pow(10.0, LoudnessMeter::Measure(*effect->clip).peak / 20) * effect->volume;
    }
    EXPECT_GT(plainPeak, 1.0) << "not a worst case: it would not clip even unlimited";
    auto mix = mixer.Render("overlap", at + 1.0);
    int loudest = 0;
    for (std::int16_t sample : mix->samples()) loudest = std::max(loudest, std::abs(int{sample}));
    EXPECT_LT(loudest, 32767);
}

// Nothing is synthesised until it must be heard: a game played headless plays every sound and
// track in game time from its known length, and renders none.
TEST(SoundTable, ASilentGameNeverRendersItsSounds) {
    std::vector<game::SoundData> table = MakeSoundTable();
    testing::GameStage stage;  // the sound manager hears the level's pause on the bus
    platform::Engine& engine = stage.engine;
    app::GameSession& session = stage.session;
    auto& manager = engine.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    manager.sounds = table;
    session.Frames(1);
    for (const char* name : kEffectNames) manager.PlaySound(name, 0);
    manager.PlayThisMusicOnScene("Desert");
    session.Step(0.5);
    EXPECT_TRUE(manager.currentBGMusic->source->isPlaying());
    EXPECT_NEAR(manager.currentBGMusic->source->time(), 0.5, 0.02);
    for (const game::SoundData& entry : table) EXPECT_FALSE(entry.clip->rendered()) << entry.Name;
}

// With a sound device the effects are made ahead, off the frame loop, but a music track only
// when a scene that plays it comes: the player hears one or two of the five in a session.
TEST(SoundTable, WithADeviceTheEffectsAreMadeAheadAndATrackWhenItsSceneComes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::vector<game::SoundData> table = MakeSoundTable();
        testing::GameStage stage;
        platform::Engine& engine = stage.engine;
        ASSERT_TRUE(engine.Service<platform::AudioMixer>().OpenDevice());
        auto& manager = engine.CreateObject("SoundManager").AddComponent<game::SoundManager>();
        manager.sounds = table;
        stage.session.Frames(1);
        auto madeBy = [&](auto&& done) {
            for (int wait = 0; wait < 1000 && !done(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return done();
        };
        auto rendered = [&](const char* name) { return manager.GetSound(name)->clip->rendered(); };
        EXPECT_TRUE(madeBy([&] { return std::all_of(std::begin(kEffectNames), std::end(kEffectNames), rendered); }));

        // As a scene's builder makes it: set up first, woken when the builder is done.
        engine.BuildBatch([&] { engine.CreateObject("Music").AddComponent<game::MusicPlayer>().MusicName = "Desert"; });
        stage.session.Frames(1);
        EXPECT_TRUE(madeBy([&] { return rendered("Desert"); }));
        // The worker makes shorter clips first: had the others been asked for, they would be made.
        for (const char* track : {"MenuScene", "DerezIdude", "Forest", "DonutKing"})
            EXPECT_FALSE(rendered(track)) << track;
    }
    unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
}

// From start-up: the sound manager comes with "Splash" and stays; the menu plays its music and
// each episode's levels play the episode's track.
TEST(SoundTable, TheMenuAndEachEpisodePlayTheirMusic) {
    platform::Log::SetEchoToStderr(false);
    app::GameSession session;
    platform::Engine& engine = session.engine();
    RegisterGameContent(engine);
    engine.LoadSceneImmediately(0);
    auto musicOf = [](std::string_view track) {
        game::SoundManager* manager = game::SoundManager::Instance();
        game::AudioController* music = manager ? manager->currentBGMusic.Get() : nullptr;
        return music && music->gameObject().name() == track && music->source->isPlaying();
    };
    ASSERT_TRUE(session.RunUntil([&] { return musicOf(kMenuScene); }, 10));
    game::SoundManager* manager = game::SoundManager::Instance();
    EXPECT_TRUE(manager->gameObject().persistent());
    EXPECT_TRUE(manager->currentBGMusic->source->loop);

    engine.LoadScene(kLevelScene);
    ASSERT_TRUE(session.RunUntil([&] { return musicOf("DerezIdude"); }, 1));
    EXPECT_EQ(game::SoundManager::Instance(), manager);
    EXPECT_EQ(engine.FindObjectsOfType<game::AudioController>().size(), 1u) << "the menu's music ended with its scene";
    // The other episodes' levels ask for their own tracks (as the scene is built: their maps
    // may not be there yet).
    const int episodeBefore = game::DataCentre::currentEpisode;
    for (int episode : {2, 3}) {
        const std::string map = std::string(KIPPO_ASSETS_DIR) + "/levels/e" + std::to_string(episode) + "/l01.tmj";
        if (!std::filesystem::exists(map))
            testing::ExpectLogError("level " + std::to_string(episode) + "-1 has no map yet");
    }
    for (int episode : {1, 2, 3}) {
        game::DataCentre::currentEpisode = episode;
        engine.LoadScene(kLevelScene);
        session.Frames(1);
        auto* player = engine.FindObjectOfType<game::MusicPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->MusicName, game::DataCentre::EpisodeNames[static_cast<size_t>(episode - 1)]);
        EXPECT_NE(Find(player->MusicName), nullptr);
    }
    game::DataCentre::currentEpisode = episodeBefore;
    // The boss arena asks for its own track by name.
    manager->PlayThisMusicOnScene(kBossMusic);
    session.Frames(1);
    EXPECT_TRUE(musicOf(kBossMusic));
    platform::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace kippo::content
