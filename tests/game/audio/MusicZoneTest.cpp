/*
 * Checks that a trigger zone changes the level's music when a ball enters it, and that entering
 * again leaves the tune running. The fixture starts "Level" through the SoundManager, then bodies
 * are rolled through the zone at the origin and the current music's object name tells which track
 * plays.
 */
#include <gtest/gtest.h>

#include "game/audio/MusicZone.hpp"
#include "game/audio/SoundManager.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

// 4000 samples at 1000 a second make a silent clip of 4 s.
SoundData Track(std::string name) {
    SoundData entry;
    entry.Name = name;
    entry.clip = std::make_shared<const platform::AudioClip>(name, 1000, std::vector<std::int16_t>(4000));
    entry.loop = true;
    entry.volume = 0.6f;
    return entry;
}

// A level playing its music, with a boss arena's music zone at the origin.
class MusicZoneTest : public ::testing::Test {
protected:
    MusicZoneTest() {
        // Without gravity a rolled body keeps to its straight line through the zone.
        stage.physics.SetGravity({0, 0});
        stage.engine.BuildBatch([&] {
            auto& manager = stage.engine.CreateObject("SoundManager").AddComponent<SoundManager>();
            manager.sounds = {Track("Level"), Track("Boss")};
            GameObject& zone = stage.engine.CreateObject("ArenaEntrance");
            auto& box = zone.AddComponent<platform::BoxCollider2D>();
            box.SetSize({1, 10});
            box.SetTrigger(true);
            zone.AddComponent<MusicZone>().MusicName = "Boss";
        });
        SoundManager::Instance()->PlayThisMusicOnScene("Level");
        stage.session.Frames(1);
    }
    std::string Music() const {
        AudioController* music = SoundManager::Instance()->currentBGMusic.Get();
        return music ? music->gameObject().name() : "";
    }
    testing::LevelStage stage;
};

TEST_F(MusicZoneTest, ABallEnteringSwitchesToTheZonesMusicOnce) {
    stage.Roll("Rock", {-3, 0}, {6, 0});
    // In 1.5 s at speed 6 the rock covers 9 units, from -3 to about 6, so it passes right through
    // the zone.
    stage.session.Step(1.5);
    EXPECT_EQ(Music(), "Level") << "only a ball changes the music";

    platform::Rigidbody2D& ball = stage.Roll("Kippo", {-3, 0}, {6, 0});
    ASSERT_TRUE(stage.session.RunUntil([&] { return Music() == "Boss"; }, 1.5));
    AudioController* boss = SoundManager::Instance()->currentBGMusic.Get();
    // Back out through the entrance and in again: the fight's tune goes on, not from the top.
    stage.session.Step(0.5);
    // The ball goes back about 7 units in 0.6 s and then forward as far, crossing the zone both
    // ways. The tune has then run about 1.7 s, while a restart at the second entry would leave it
    // well under 1 s.
    ball.SetVelocity({-12, 0});
    stage.session.Step(0.6);
    ball.SetVelocity({12, 0});
    stage.session.Step(0.6);
    EXPECT_EQ(SoundManager::Instance()->currentBGMusic.Get(), boss);
    EXPECT_GT(boss->source->time(), 1.0);
}

}  // namespace
}  // namespace kippo::game
