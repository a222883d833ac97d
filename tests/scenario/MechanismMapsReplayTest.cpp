#include <gtest/gtest.h>

#include "support/ProgramRun.hpp"
#include "support/TestMapRun.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// The test maps of the level mechanisms, each played in place of level 1-1 with its solution:
// the run finishes only by using the map's mechanisms (a cart driven into a gap and a lift, a
// rope cut to drop a bridge and a door on a clock, a speed run-up and a jump pad).
struct MechanismMap {
    const char* name;  // assets/levels/test/<name>.tmj and .solution
    int stars;
    friend void PrintTo(const MechanismMap& m, std::ostream* os) { *os << m.name; }
};

class MechanismMapsReplayTest : public ::testing::TestWithParam<MechanismMap> {};

TEST_P(MechanismMapsReplayTest, TheSolutionFinishesTheMapWithEveryStar) {
    const MechanismMap& m = GetParam();
    ScratchDir dir(std::string("mechanisms-") + m.name);
    int code = PlayTestMapInChild(m.name, dir.path);
    std::ifstream err(dir.path / "stderr.txt");
    std::string errors((std::istreambuf_iterator<char>(err)), {});
    ASSERT_EQ(code, 0) << errors;

    int stars = 0, failures = 0, starsAtGoal = -1;
    for (const json& line : ProgramRun::ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] == "log" && line["level"] == "error") ADD_FAILURE() << line["text"];
        if (line["kind"] != "event") continue;
        if (line["name"] == "CollectedStar") ++stars;
        if (line["name"] == "LevelFailed") ++failures;
        if (line["name"] == "LevelComplete" && starsAtGoal < 0) starsAtGoal = stars;
    }
    EXPECT_EQ(starsAtGoal, m.stars) << "completed with every star";
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(TestMaps, MechanismMapsReplayTest,
                         ::testing::Values(MechanismMap{"movers", 3}, MechanismMap{"ropes", 2},
                                           MechanismMap{"zones", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kippo::testing
