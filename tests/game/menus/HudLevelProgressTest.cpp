#include <gtest/gtest.h>

#include "content/BallTemplates.hpp"
#include "game/levels/ZoFinalLevel.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/menus/HudLevelProgress.hpp"
#include "game/state/DataCentre.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

// The star counter shows only where the level counts its stars: the final level holds stars
// but never counts them, so it must not show a counter stuck at "0/7".
TEST(HudLevelProgress, ShowsTheStarCounterOnlyWhereTheLevelCountsStars) {
    for (bool final : {false, true}) {
        testing::SaveSandbox save;
        testing::GameStage stage;
        HudLevelProgress* progress = nullptr;
        platform::GameObject* panel = nullptr;
        content::RegisterBallTemplates(stage.engine);
        stage.engine.BuildBatch([&] {
            platform::GameObject& level = stage.engine.CreateObject("Level");
            ZoLevel& session = final ? level.AddComponent<ZoFinalLevel>() : level.AddComponent<ZoLevel>();
            session.TotalStarsToCollect = 7;
            session.StartingPoint = &stage.engine.CreateObject("Start");
            panel = &stage.engine.CreateObject("StarsPanel");
            progress = &stage.engine.CreateObject("Progress").AddComponent<HudLevelProgress>();
            progress->StarsPanel = panel;
        });
        DataCentre::LevelType = EnumUtil::NORMAL;  // as the final level starts, before its arena
        stage.session.Frames(2);
        EXPECT_EQ(panel->activeSelf(), !final) << (final ? "the final level" : "a normal level");
    }
}

}  // namespace
}  // namespace kippo::game
