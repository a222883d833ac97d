#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameSession.hpp"
#include "content/GameContent.hpp"
#include "content/SoundTable.hpp"
#include "game/audio/SoundManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::content {
namespace {

const game::SoundData* Find(std::string_view name) {
    for (const game::SoundData& entry : SoundTable()) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

double Peak(const platform::AudioClip& clip) {
    int loudest = 0;
    for (std::int16_t sample : clip.samples()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest / 32767.0;
}

TEST(SoundTable, HoldsEveryEffectTheGameAsksFor) {
    for (const char* name : {"BallJump1", "BallJump2", "BallSurprise", "BallHurt", "BallHappy", "CollectStar",
                             "CheckPoint", "EnemyRangeCrossed", "StoneBreak"}) {
        SCOPED_TRACE(name);
        const game::SoundData* entry = Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->clip, nullptr);
        EXPECT_GT(entry->clip->length(), 0.1);
        EXPECT_LT(entry->clip->length(), 1.0) << "effects are short";
        EXPECT_GT(Peak(*entry->clip), 0.5);
        EXPECT_FALSE(entry->loop);
        EXPECT_GT(entry->volume, 0.3f);
        EXPECT_LE(entry->volume, 1.0f);
    }
    EXPECT_TRUE(Find("EnemyRangeCrossed")->is3DSound) << "heard at the donut";
}

TEST(SoundTable, HoldsALoopForEachScenesMusic) {
    for (const char* name : {kMenuScene, kLevelScene}) {
        SCOPED_TRACE(name);
        const game::SoundData* entry = Find(name);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->clip, nullptr);
        EXPECT_GT(entry->clip->length(), 8.0);
        EXPECT_GT(Peak(*entry->clip), 0.5);
        EXPECT_TRUE(entry->loop);
        EXPECT_GT(entry->volume, 0.2f);
    }
}

TEST(SoundTable, EachNameOnce) {
    const auto& table = SoundTable();
    for (size_t i = 0; i < table.size(); ++i) {
        for (size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].Name, table[j].Name);
    }
}

// From start-up: the sound manager comes with "Splash" and stays; each scene plays its music.
TEST(SoundTable, TheMenuAndTheLevelPlayTheirMusic) {
    platform::Log::SetEchoToStderr(false);
    app::GameSession session;
    platform::Engine& engine = session.engine();
    RegisterGameContent(engine);
    engine.LoadSceneImmediately(0);
    auto musicOf = [](const char* scene) {
        game::SoundManager* manager = game::SoundManager::Instance();
        game::AudioController* music = manager ? manager->currentBGMusic.Get() : nullptr;
        return music && music->gameObject().name() == scene && music->source->isPlaying();
    };
    ASSERT_TRUE(session.RunUntil([&] { return musicOf(kMenuScene); }, 10));
    game::SoundManager* manager = game::SoundManager::Instance();
    EXPECT_TRUE(manager->gameObject().persistent());
    EXPECT_TRUE(manager->currentBGMusic->source->loop);

    engine.LoadScene(kLevelScene);
    ASSERT_TRUE(session.RunUntil([&] { return musicOf(kLevelScene); }, 1));
    EXPECT_EQ(game::SoundManager::Instance(), manager);
    EXPECT_EQ(engine.FindObjectsOfType<game::AudioController>().size(), 1u) << "the menu's music ended with its scene";
    platform::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace kippo::content
