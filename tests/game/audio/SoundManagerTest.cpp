/*
 * Exercises the SoundManager on silent clips of known length, so that starts, pauses, loops and
 * removals can be checked to the frame. Each played sound becomes a scene object named after its
 * table entry, with an AudioController and its source; the tests find it by that name, step the
 * session's clock and look at the source's state. Music goes the same way, but the manager also
 * keeps it as its current one. The on and off switches live in DataCentre, outside the fixture,
 * and are put back after each test.
 */
#include <gtest/gtest.h>

#include "game/state/DataCentre.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/AudioSettings.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "game/audio/SoundManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Trace.hpp"
#include "support/GameStage.hpp"

namespace kippo::game {
namespace {

using platform::AudioSource;
using State = platform::AudioSource::State;

// The clip has 1000 samples a second, so 0.5 s becomes 500 samples. With 0 seconds the entry has a
// name but no clip.
SoundData Entry(std::string name, double seconds, float volume = 0.7f) {
    SoundData entry;
    entry.Name = std::move(name);
    if (seconds > 0)
        entry.clip = std::make_shared<const platform::AudioClip>(entry.Name, 1000,
                                                                 std::vector<std::int16_t>(size_t(seconds * 1000)));
    entry.volume = volume;
    return entry;
}

// A headless game with a SoundManager holding a small table of silent test clips.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        stage.engine.BuildBatch([this] {
            auto& made = stage.engine.CreateObject("SoundManager").AddComponent<SoundManager>();
            // The two "Blip" entries differ only in volume, which shows which of them a lookup
            // returns. "Silent" is the entry without a clip.
            made.sounds = {Entry("Blip", 0.5), Entry("Blip", 0.5, 0.2f), Entry("Theme", 2), Entry("Other", 1),
                           Entry("Silent", 0)};
            SoundData awake = Entry("Awake", 0.5);
            awake.PlayOnAwake = true;
            SoundData positional = Entry("Charge", 0.5);
            positional.is3DSound = true;
            positional.minDistance = 4;
            positional.maxDistance = 30;
            positional.mode = platform::AudioRolloffMode::Logarithmic;
            made.sounds.push_back(awake);
            made.sounds.push_back(positional);
        });
        manager = SoundManager::Instance();
    }
    // The switches are static and would otherwise carry over into the next test.
    ~SoundManagerTest() override { DataCentre::ResetToInitialValues(); }

    // Sound objects of that name still in the scene, in the order they were made.
    std::vector<AudioController*> Sounds(std::string_view name) {
        std::vector<AudioController*> found;
        for (AudioController* controller : stage.engine.FindObjectsOfType<AudioController>()) {
            if (controller->gameObject().name() == name) found.push_back(controller);
        }
        return found;
    }
    AudioSource& SourceOf(AudioController* controller) { return *controller->source; }

    testing::GameStage stage;
    SoundManager* manager = nullptr;
};

// A volume of 0.7 and not 0.2 shows that the earlier of two equal names wins. The lookup is
// case-sensitive.
TEST_F(SoundManagerTest, FindsTheFirstEntryOfAnExactName) {
    ASSERT_NE(manager->GetSound("Blip"), nullptr);
    EXPECT_FLOAT_EQ(manager->GetSound("Blip")->volume, 0.7f);
    EXPECT_EQ(manager->GetSound("blip"), nullptr);
    EXPECT_EQ(manager->GetSound(""), nullptr);
}

TEST_F(SoundManagerTest, AnUnknownNameIsIgnoredSilently) {
    // The count is taken before the calls, so that even a nameless or empty sound object left
    // behind would show.
    size_t objects = stage.engine.objectCount();
    manager->PlaySound("NoSuchSound", 0);
    manager->PlaySound("blip", 0, {1, 2, 3});
    manager->PlayThisMusicOnScene("NoSuchMusic");
    stage.session.Frames(2);
    EXPECT_EQ(stage.engine.objectCount(), objects);
    EXPECT_TRUE(stage.log.lines().empty());
    EXPECT_FALSE(manager->currentBGMusic);
}

TEST_F(SoundManagerTest, TwoPlaysOfOneNameOverlapAndEachEndsAfterTheClip) {
    manager->PlaySound("Blip", 0);
    manager->PlaySound("Blip", 0);
    auto sounds = Sounds("Blip");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0], sounds[1]);
    stage.session.Step(0.25);
    for (AudioController* sound : sounds) EXPECT_TRUE(SourceOf(sound).isPlaying());
    // The clip lasts 0.5 s. This stops one frame short of that, where both objects must still
    // exist, and the next frame has to remove them.
    stage.session.Step(0.25 - app::GameSession::kFrame);
    EXPECT_EQ(Sounds("Blip").size(), 2u);
    stage.session.Frames(1);
    EXPECT_TRUE(Sounds("Blip").empty());
}

// "Charge" is the 3D entry and is played at a position. "Blip" is not 3D and gets no position, so
// it must end up at the origin with a blend of 0.
TEST_F(SoundManagerTest, CopiesTheEntrysSettingsToTheSource) {
    manager->PlaySound("Charge", 0, {3, 4, 5});
    manager->PlaySound("Blip", 0);
    AudioController* charge = Sounds("Charge").at(0);
    EXPECT_EQ(charge->transform().position(), glm::vec3(3, 4, 5));
    EXPECT_FLOAT_EQ(SourceOf(charge).spatialBlend, 1);
    EXPECT_FLOAT_EQ(SourceOf(charge).minDistance, 4);
    EXPECT_FLOAT_EQ(SourceOf(charge).maxDistance, 30);
    EXPECT_EQ(SourceOf(charge).rolloffMode, platform::AudioRolloffMode::Logarithmic);
    AudioController* blip = Sounds("Blip").at(0);
    EXPECT_EQ(blip->transform().position(), glm::vec3(0));
    EXPECT_FLOAT_EQ(SourceOf(blip).spatialBlend, 0);
    EXPECT_FLOAT_EQ(SourceOf(blip).volume, 0.7f);
    EXPECT_FALSE(SourceOf(blip).loop);
}

// The removal has to follow the time a sound has played, not the time since it was requested, or a
// long pause would delete it halfway through its clip.
TEST_F(SoundManagerTest, SoundsPauseWithTheLevelAndGoOnFromWhereTheyWere) {
    manager->PlaySound("Blip", 0);
    AudioController* first = Sounds("Blip").at(0);
    stage.session.Step(0.2);
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelPaused");
    // Paused longer than the rest of its clip: it must still be there when the level resumes.
    stage.session.Step(1.0);
    ASSERT_EQ(Sounds("Blip").size(), 1u);
    EXPECT_EQ(SourceOf(first).state(), State::Paused);
    EXPECT_NEAR(SourceOf(first).time(), 0.2, 1e-6);

    manager->PlaySound("Blip", 0);  // started during the pause: plays at once
    AudioController* second = Sounds("Blip").at(1);
    EXPECT_TRUE(SourceOf(second).isPlaying());

    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
    stage.session.Step(0.1);
    EXPECT_TRUE(SourceOf(first).isPlaying());
    EXPECT_NEAR(SourceOf(first).time(), 0.3, 1e-6);
    EXPECT_NEAR(SourceOf(second).time(), 0.1, 1e-6) << "a resume does not move a sound that never paused";
    // The first sound goes from 0.3 to 0.5 s, the end of its clip, and is removed. The second
    // started later and stands at 0.3 s, so it needs the further 0.2 s below.
    stage.session.Step(0.2);
    EXPECT_EQ(Sounds("Blip").size(), 1u) << "the first is over after 0.5 s of unpaused play";
    stage.session.Step(0.2);
    EXPECT_TRUE(Sounds("Blip").empty());
}

TEST_F(SoundManagerTest, DelaysAndPlayOnAwake) {
    struct Case {
        const char* name;
        bool playingAtOnce;
        double startsAt;  // seconds after the request; 0: never waits
        double removedAt;
        bool playingAtTheEnd;
    };
    // An object is removed after the delay plus the clip's length, whenever it started. "Blip"
    // waits 1 s, plays 0.5 s and goes at 1.5. "Awake" ignores the delay and falls silent at 0.5,
    // but its object also stays until 1.5. "Silent" has no length to add and goes at 1.0.
    for (const Case& c : {Case{"Blip", false, 1.0, 1.5, true}, Case{"Awake", true, 0, 1.5, false},
                          Case{"Silent", false, 0, 1.0, false}}) {
        SCOPED_TRACE(c.name);
        manager->PlaySound(c.name, 1);
        AudioController* sound = Sounds(c.name).at(0);
        EXPECT_EQ(SourceOf(sound).isPlaying(), c.playingAtOnce);
        double start = stage.session.GameTime();
        if (c.startsAt > 0) {
            stage.session.Step(c.startsAt - app::GameSession::kFrame);
            EXPECT_EQ(SourceOf(sound).state(), State::Waiting);
            stage.session.Frames(1);
            EXPECT_TRUE(SourceOf(sound).isPlaying());
        }
        // The time already spent waiting is taken off, so each case stops one frame before its
        // removal: "Blip" has 1 s behind it here, the others none.
        stage.session.Step(c.removedAt - app::GameSession::kFrame - (stage.session.GameTime() - start));
        ASSERT_EQ(Sounds(c.name).size(), 1u) << "still there one frame before its time is up";
        EXPECT_EQ(SourceOf(sound).isPlaying(), c.playingAtTheEnd);
        stage.session.Frames(1);
        EXPECT_TRUE(Sounds(c.name).empty());
    }
}

TEST_F(SoundManagerTest, MusicAlwaysLoopsAndTheSameNameRestartsIt) {
    manager->PlayThisMusicOnScene("Theme");  // its entry does not loop
    AudioController* music = manager->currentBGMusic.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(SourceOf(music).loop);
    // After 2.5 s the 2 s clip has wrapped round once and stands at 0.5 s.
    stage.session.Step(2.5);
    EXPECT_TRUE(SourceOf(music).isPlaying());
    EXPECT_NEAR(SourceOf(music).time(), 0.5, 1e-6);

    // Asking for the music already playing replaces its object with a new one. One object left and
    // a time of a single frame show that the old one is gone and the tune began anew.
    manager->PlayThisMusicOnScene("Theme");
    stage.session.Frames(1);
    ASSERT_EQ(Sounds("Theme").size(), 1u);
    EXPECT_NE(Sounds("Theme")[0], music);
    EXPECT_NEAR(SourceOf(Sounds("Theme")[0]).time(), app::GameSession::kFrame, 1e-6) << "from the beginning";

    manager->PlayThisMusicOnScene("NoSuchMusic");
    stage.session.Frames(1);
    EXPECT_EQ(manager->currentBGMusic.Get(), Sounds("Theme")[0]) << "an unknown name leaves the music playing";

    manager->PlayThisMusicOnScene("Other");
    stage.session.Frames(1);
    EXPECT_TRUE(Sounds("Theme").empty());
    EXPECT_EQ(manager->currentBGMusic.Get(), Sounds("Other").at(0));
}

// Both scenes hold a MusicPlayer that differs only in its music, so what plays after the load
// tells which scene's player started it.
TEST_F(SoundManagerTest, EachScenesMusicPlayerStartsItsMusicAndASceneLoadEndsIt) {
    stage.engine.scenes().Register("First", [](platform::Engine& engine) {
        engine.CreateObject("MusicPlayer").AddComponent<MusicPlayer>().MusicName = "Theme";
    });
    stage.engine.scenes().Register("Second", [](platform::Engine& engine) {
        engine.CreateObject("MusicPlayer").AddComponent<MusicPlayer>().MusicName = "Other";
    });
    stage.engine.LoadScene("First");
    stage.session.Frames(1);
    EXPECT_TRUE(Sounds("Theme").empty()) << "the player waits 0.1 s";
    stage.session.Step(0.1);
    ASSERT_EQ(Sounds("Theme").size(), 1u);

    stage.engine.LoadScene("Second");
    stage.session.Frames(1);
    EXPECT_TRUE(Sounds("Theme").empty());
    // The music object went with its scene. The manager lives on and must not go on naming it in
    // the time before the next player starts its own.
    EXPECT_FALSE(manager->currentBGMusic);
    stage.session.Step(0.1);
    EXPECT_EQ(Sounds("Other").size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), manager) << "the manager outlives scene loads";
}

TEST_F(SoundManagerTest, TheMusicAndSoundSwitchesSilenceTheirKindWhileOff) {
    manager->PlayThisMusicOnScene("Theme");
    manager->PlaySound("Blip", 0);
    AudioController* music = manager->currentBGMusic.Get();
    AudioController* blip = Sounds("Blip").at(0);
    struct Case {
        bool musicOn;
        bool soundOn;
    };
    // The cases cover all four combinations and end with both switches on, so that silence is also
    // seen to be lifted. One frame is enough for playing sounds to follow a switch.
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        DataCentre::MusicOn = c.musicOn;
        DataCentre::SoundOn = c.soundOn;
        stage.session.Frames(1);
        EXPECT_EQ(SourceOf(music).mute, !c.musicOn) << c.musicOn << c.soundOn;
        EXPECT_EQ(SourceOf(blip).mute, !c.soundOn) << c.musicOn << c.soundOn;
        EXPECT_TRUE(SourceOf(music).isPlaying()) << "silenced, not stopped: it is heard again where it is";
    }
    DataCentre::MusicOn = true;
    DataCentre::SoundOn = false;
    manager->PlaySound("Blip", 0);
    // No frame runs between the request and this check, so the switch must be applied when the
    // sound is made. Index 1 is the new sound, as the first has played only a few frames of its
    // clip.
    EXPECT_TRUE(SourceOf(Sounds("Blip").at(1)).mute) << "silent from its first frame";
}

TEST_F(SoundManagerTest, MuteCallsHoldAgainstTheSwitches) {
    manager->PlaySound("Blip", 0);
    AudioController* blip = Sounds("Blip").at(0);
    blip->OnSoundMute();
    // This frame gives the regular check of the switches a chance to undo the mute, which it must
    // not do. The unmute below works at once, without a frame.
    stage.session.Frames(1);
    EXPECT_TRUE(SourceOf(blip).mute);
    blip->OnSoundUnMute();
    EXPECT_FALSE(SourceOf(blip).mute);
}

TEST_F(SoundManagerTest, TracesEachSoundWhenItStartsPlaying) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    auto path = std::filesystem::temp_directory_path() / ("kippo-sound-trace-" + std::to_string(::getpid()));
    ASSERT_TRUE(platform::Trace::Open(path.string()));
    manager->PlaySound("Blip", 0);
    manager->PlaySound("Blip", 1);
    manager->PlaySound("Silent", 0);
    manager->PlaySound("Unknown", 0);
    manager->PlayThisMusicOnScene("Theme");
    stage.session.Step(1.5);
    // The trace has to be closed before the file is read back.
    platform::Trace::Close();

    std::vector<std::pair<std::string, std::int64_t>> sounds;  // name, frame
    std::ifstream in(path);
    // Each line is a JSON object of its own, and other kinds of trace entry are skipped.
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line);
        if (json["kind"] == "sound") sounds.emplace_back(json["name"], json["frame"]);
    }
    std::filesystem::remove(path);
    // Five requests give three entries: "Silent" has no clip to start and "Unknown" has no table
    // entry. The delayed "Blip" comes last although it was requested second, since 1 s is 60
    // frames.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], std::make_pair(std::string("Blip"), std::int64_t{0}));
    EXPECT_EQ(sounds[1], std::make_pair(std::string("Theme"), std::int64_t{0}));
    EXPECT_EQ(sounds[2], std::make_pair(std::string("Blip"), std::int64_t{60})) << "the delayed one, once it starts";
}

// Each sound object listens for the level's pause and resume, so a listener that outlived its
// object would be called for something already destroyed.
TEST_F(SoundManagerTest, SoundObjectsLeaveNoListenerBehind) {
    const int before = stage.bus().ListenerCount(EnumUtil::LEVEL_EVENT, "LevelPaused");
    manager->PlaySound("Blip", 0);
    manager->PlayThisMusicOnScene("Theme");
    EXPECT_EQ(stage.bus().ListenerCount(EnumUtil::LEVEL_EVENT, "LevelPaused"), before + 2);
    manager->PlayThisMusicOnScene("Other");
    // Longer than the 0.5 s "Blip", so it ends by itself, while "Theme" was replaced by "Other".
    // The check below uses the count taken for LevelPaused, so it relies on both events having had
    // equally many listeners at the start.
    stage.session.Step(0.6);
    EXPECT_EQ(stage.bus().ListenerCount(EnumUtil::LEVEL_EVENT, "LevelResume"), before + 1) << "only the music";
    // The music is destroyed directly, not through the manager, so the object itself has to take
    // its listeners away.
    stage.engine.Destroy(manager->currentBGMusic->gameObject());
    stage.session.Frames(1);
    EXPECT_EQ(stage.bus().ListenerCount(EnumUtil::LEVEL_EVENT, "LevelPaused"), before);
}

}  // namespace
}  // namespace kippo::game
