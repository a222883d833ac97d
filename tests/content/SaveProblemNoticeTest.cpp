#include <gtest/gtest.h>

#include <filesystem>

#include "content/SaveProblemNotice.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/ui/Label.hpp"
#include "support/SaveSandbox.hpp"
#include "support/UiStage.hpp"

namespace kippo::content {
namespace {

// A failed save shows the banner with its reason for a while and then lets it go; the game
// never waits for the player to dismiss it, and the next failure shows it again.
TEST(SaveProblemNoticeTest, EachFailedSaveShowsTheReasonForAWhile) {
    testing::SaveSandbox sandbox;
    testing::UiStage stage;
    BuildSaveProblemNotice(stage.engine);
    auto* notice = stage.engine.FindObjectOfType<SaveProblemNotice>();
    ASSERT_NE(notice, nullptr);
    platform::GameObject* banner = notice->banner.Get();
    ASSERT_NE(banner, nullptr);
    stage.session.Frames(2);
    EXPECT_FALSE(banner->activeSelf()) << "nothing to tell while saves work";
    game::DataCentre::Save();
    stage.session.Frames(2);
    EXPECT_FALSE(banner->activeSelf());

    std::filesystem::create_directory(sandbox.File("a.bin.tmp"));  // the next write fails, even as root
    game::DataCentre::Save();
    stage.session.Frames(1);
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_TRUE(notice->text.Get()->text.starts_with("Progress could not be saved: ")) << notice->text.Get()->text;
    stage.session.Step(SaveProblemNotice::kShownSeconds + 0.1);
    EXPECT_FALSE(banner->activeSelf());

    game::DataCentre::Save();
    stage.session.Frames(1);
    EXPECT_TRUE(banner->activeSelf()) << "a second failure is told again";
}

}  // namespace
}  // namespace kippo::content
