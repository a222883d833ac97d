#include <gtest/gtest.h>

#include <string>

#include "GameSession.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "platform/input/Script.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::EnumUtil;

// The test maps of the level mechanisms, each played in place of level 1-1 with its solution:
// the run finishes only by using the map's mechanisms (a cart driven into a gap and a lift, a
// rope cut to drop a bridge and a door on a clock, a speed run-up and a jump pad).
struct MechanismMap {
    const char* name;  // assets/levels/test/<name>.tmj and .solution
    int stars;
    friend void PrintTo(const MechanismMap& m, std::ostream* os) { *os << m.name; }
};

class MechanismMapsReplayTest : public ::testing::TestWithParam<MechanismMap> {};

// Played as `--level 1-1 --script` plays a level, from a new player's save; an error in the log
// fails the test by itself.
TEST_P(MechanismMapsReplayTest, TheSolutionFinishesTheMapWithEveryStar) {
    const MechanismMap& m = GetParam();
    const std::string levels = std::string(KIPPO_ASSETS_DIR) + "/levels/test/";
    SaveSandbox save;
    app::GameSession session;
    session.RegisterGame(app::GameSession::Level{1, 1});
    auto& map = session.engine().Service<content::LevelMapOverride>();
    map.file = levels + m.name + ".tmj";
    map.displayName = std::string("assets/levels/test/") + m.name + ".tmj";
    platform::ScriptParse solution = platform::LoadScript(levels + m.name + ".solution");
    ASSERT_TRUE(solution.ok()) << solution.error;
    session.Play(solution.actions);
    EventProbe probe({{EnumUtil::PLAYER_EVENT, "CollectedStar"},
                      {EnumUtil::LEVEL_EVENT, "LevelComplete"},
                      {EnumUtil::LEVEL_EVENT, "LevelFailed"}});
    session.engine().LoadSceneImmediately(0);
    session.RunUntil([] { return false; }, 60);

    int stars = 0, starsAtGoal = -1;
    for (const std::string& heard : probe.heard) {
        if (heard == "CollectedStar") ++stars;
        if (heard == "LevelComplete" && starsAtGoal < 0) starsAtGoal = stars;
    }
    EXPECT_EQ(starsAtGoal, m.stars) << "completed with every star";
    EXPECT_EQ(probe.Count("LevelFailed"), 0);
}

INSTANTIATE_TEST_SUITE_P(TestMaps, MechanismMapsReplayTest,
                         ::testing::Values(MechanismMap{"movers", 3}, MechanismMap{"ropes", 2},
                                           MechanismMap{"zones", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kippo::testing
