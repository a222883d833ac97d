/*
 * Fires a level event and checks that a particle burst appears at the ball, that the right sound
 * starts, and that the burst is removed when it is over. FeedbackStage sets up the sounds, the
 * effects and the ball, and finds bursts and sounds by the names of their objects. Each row gets a
 * new stage, so nothing left by one event is counted for the next.
 */
#include "game/levels/LevelFeedback.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelLook.hpp"
#include "game/audio/AudioController.hpp"
#include "game/audio/SoundManager.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "support/GameStage.hpp"

namespace kippo::game {
namespace {

SoundData Silent(std::string name) {
    SoundData entry;
    entry.Name = std::move(name);
    // Uses entry.Name because name has already been moved from.
    entry.clip = std::make_shared<const platform::AudioClip>(entry.Name, 1000, std::vector<std::int16_t>(500));
    return entry;
}

// The level's milestones with the game's own effects and a ball at (12, 3).
struct FeedbackStage {
    FeedbackStage() {
        content::LevelLook::RegisterEffects(stage.engine);
        stage.engine.BuildBatch([this] {
            stage.engine.CreateObject("SoundManager").AddComponent<SoundManager>().sounds = {
                Silent("BallHappy"), Silent("BallSurprise"), Silent("CheckPoint")};
            stage.engine.CreateObject("LevelFeedback").AddComponent<LevelFeedback>();
            platform::GameObject& ball = stage.engine.CreateObject("Ball");
            ball.SetTag("Kippo");
            ball.transform().SetPosition({12, 3, 0});
        });
    }
    int Bursts(std::string_view name) const {
        int count = 0;
        for (auto* burst : stage.engine.FindObjectsOfType<platform::ParticleBurst>())
            count += burst->gameObject().name() == name;
        return count;
    }
    glm::vec3 Where(std::string_view name) const {
        for (auto* burst : stage.engine.FindObjectsOfType<platform::ParticleBurst>())
            if (burst->gameObject().name() == name) return burst->transform().position();
        // No such burst: (-1, -1, -1) is not where the ball stands, so the caller's comparison
        // fails.
        return glm::vec3(-1);
    }
    int Sounds(std::string_view name) const {
        int count = 0;
        for (auto* sound : stage.engine.FindObjectsOfType<AudioController>())
            count += sound->gameObject().name() == name;
        return count;
    }

    testing::GameStage stage;
};

TEST(LevelFeedbackTest, BurstsAtTheBallForEachMilestoneWithACheerAtTheGoal) {
    struct Row {
        const char* event;
        const char* burst;
        const char* sound;  // besides any the level or the ball plays
        double after;       // seconds after the event
    };
    // A null sound skips the sound check. The revive row waits 0.1 s before looking, the others
    // look after a single frame.
    for (Row row : {Row{"LevelCheckPointCrossed", "CheckPointBurst", nullptr, 0},
                    Row{"LevelComplete", "GoalBurst", "BallHappy", 0},
                    Row{"LevelRevive", "ReviveBurst", "BallSurprise", 0.1}}) {
        FeedbackStage s;
        s.stage.Trigger(EnumUtil::LEVEL_EVENT, row.event);
        s.stage.session.Step(row.after);
        s.stage.session.Frames(1);
        EXPECT_EQ(s.Bursts(row.burst), 1) << row.event;
        EXPECT_EQ(s.Where(row.burst), glm::vec3(12, 3, 0)) << row.event;
        if (row.sound) EXPECT_EQ(s.Sounds(row.sound), 1) << row.event;
        // Long enough for each of the three bursts to end and its object to go; the position has
        // to be read before this.
        s.stage.session.Step(1.5);
        EXPECT_EQ(s.Bursts(row.burst), 0) << row.event << ": the burst goes when it is over";
    }
}

}  // namespace
}  // namespace kippo::game
