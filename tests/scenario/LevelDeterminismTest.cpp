#include <gtest/gtest.h>

#include <cstdint>

#include "GameSession.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/BitHash.hpp"
#include "support/SaveSandbox.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

// Level 1-1 played by its solution from a new player's save, as `--level 1-1 --script` plays it:
// every frame, every body's name, pose and velocity, bit for bit, and the frame the run ended on.
std::uint64_t HashOfLevelOneRun() {
    SaveSandbox save;
    app::GameSession session;
    session.StartGame(app::GameSession::Level{1, 1});
    platform::ScriptParse solution = platform::LoadScript(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution");
    EXPECT_TRUE(solution.ok()) << solution.error;
    session.Play(solution.actions);
    BitHash hash;
    // The solution quits a few seconds after the goal.
    while (!session.engine().quitRequested() && session.Now() < 60) {
        session.Frame();
        for (platform::Rigidbody2D* body : session.engine().FindObjectsOfType<platform::Rigidbody2D>()) hash.Add(*body);
    }
    hash.Add(std::uint64_t(session.engine().time().frameCount));
    EXPECT_EQ(game::DataCentre::StarEarned[0], 3) << "the pinned run is a completion with every star";
    return hash.value;
}

// The pinned hash of the run above. It changes only when the game's behaviour changes: a level,
// a template's values, the physics or the frame order. When such a change is meant, run this
// test, put the new value here in the same commit, and say in the commit message what changed
// and why the run moved. An unexplained change of this value is a fault to find, not to pin.
constexpr std::uint64_t kPinnedLevelOneHash = 0xfc93164af5455061ull;

TEST(LevelDeterminismTest, LevelOneWithItsSolutionMovesEveryBodyAsPinned) {
    std::uint64_t hash = HashOfLevelOneRun();
    EXPECT_EQ(hash, kPinnedLevelOneHash) << "the run of level 1-1 now hashes to 0x" << std::hex << hash;
}

}  // namespace
}  // namespace kippo::testing
