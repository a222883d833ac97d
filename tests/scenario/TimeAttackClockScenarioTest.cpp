#include <gtest/gtest.h>

#include <string>

#include "GameSession.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/levels/ZoTimeAttackLevel.hpp"
#include "game/menus/HudLevelProgress.hpp"
#include "game/state/DataCentre.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::DataCentre;

// The time-attack test map in place of level 1-1, played from the HUD as a player would: the
// HUD's clock runs from the level's start, the pause button stops it and RESUME lets it go on.
TEST(TimeAttackClockScenarioTest, TheHudClockStopsWhilePausedFromTheHudAndGoesOnAfterResume) {
    SaveSandbox save;
    app::GameSession session;
    session.RegisterGame(app::GameSession::Level{1, 1});
    auto& map = session.engine().Service<content::LevelMapOverride>();
    map.file = std::string(KIPPO_ASSETS_DIR) + "/levels/test/timeattack.tmj";
    map.displayName = "assets/levels/test/timeattack.tmj";
    session.engine().LoadSceneImmediately(0);
    ASSERT_TRUE(session.RunUntil([] { return DataCentre::LevelType == game::EnumUtil::TIME_ATTACK; }, 10));
    session.Step(2);

    auto* progress = session.engine().FindObjectOfType<game::HudLevelProgress>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(session.TapWhenShown("Hud/Pause"));
    const double paused = DataCentre::timeAttackTime;
    EXPECT_NEAR(paused, 2, 0.05) << "counted from the level's start";
    session.Step(3);
    EXPECT_EQ(DataCentre::timeAttackTime, paused) << "no time passes in the pause menu";
    ASSERT_TRUE(session.TapWhenShown("Pause/Resume"));
    session.Step(1);
    EXPECT_NEAR(DataCentre::timeAttackTime, paused + 1, 0.1);
    EXPECT_EQ(progress->TimerText->text, game::ZoTimeAttackLevel::RunText());
    EXPECT_TRUE(progress->TimerPanel->activeInHierarchy());
}

}  // namespace
}  // namespace kippo::testing
