/*
 * Presses buttons by name through Controls while two live buttons share one name, then destroys
 * one to see the name pass to the other. The stage supplies the engine, its frames and the canvas.
 */
#include <gtest/gtest.h>

#include "support/UiStage.hpp"

namespace kippo::platform {
namespace {

TEST(ControlsTest, TheLatestLiveOwnerOfANameTakesPressesAndEveryNameSeenIsListed) {
    testing::UiStage stage;
    Controls& controls = stage.engine.Service<Controls>();
    Button& kept = stage.AddButton("MainMenu/Play", {0.5f, 0.5f}, {100, 100});
    Button& copy = stage.AddButton("MainMenu/Play", {0.5f, 0.5f}, {100, 100});
    stage.AddButton("Settings/Music", {0.5f, 0.2f}, {100, 100});

    controls.Set("MainMenu/Play", true);
    EXPECT_TRUE(copy.pressed());
    EXPECT_FALSE(kept.pressed());
    controls.Set("MainMenu/Play", false);
    EXPECT_FALSE(copy.pressed());

    // A copy that destroys itself leaves the name with the one that stays.
    stage.engine.Destroy(copy.gameObject());
    // Destroyed without a successor, so this name must leave Names but stay in NamesSeen.
    stage.engine.Destroy(*stage.engine.Find("Settings/Music"));
    stage.session.Frames(1);
    EXPECT_EQ(controls.Set("MainMenu/Play", true), Controls::Result::Done);
    EXPECT_TRUE(kept.pressed());
    // The shared name is listed once, although two buttons have owned it.
    EXPECT_EQ(controls.Names(), (std::vector<std::string>{"MainMenu/Play"}));
    EXPECT_EQ(controls.NamesSeen(), (std::vector<std::string>{"MainMenu/Play", "Settings/Music"}));
}

}  // namespace
}  // namespace kippo::platform
