#include <gtest/gtest.h>

#include "GameRunner.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "platform/scene/Engine.hpp"
#include "support/ProgramRun.hpp"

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

// Plays the map in a child process, as the program would, so no game state leaks into other tests.
int PlayInChild(const MechanismMap& m, const std::filesystem::path& dir) {
    std::string levels = std::string(KIPPO_ASSETS_DIR) + "/levels/test/";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        FILE* err = std::freopen("stderr.txt", "w", stderr);
        (void)err;
        app::Options options;
        options.headless = true;
        options.until = 60;
        options.dataDir = "data";
        options.levelEpisode = 1;
        options.levelNumber = 1;
        options.script = levels + m.name + ".solution";
        options.trace = "t.jsonl";
        app::GameRunner runner(options);
        runner.SetEngineSetup([&](platform::Engine& engine) {
            auto& map = engine.Service<content::LevelMapOverride>();
            map.file = levels + m.name + ".tmj";
            map.displayName = std::string("assets/levels/test/") + m.name + ".tmj";
        });
        _exit(runner.Run());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class MechanismMapsReplayTest : public ::testing::TestWithParam<MechanismMap> {};

TEST_P(MechanismMapsReplayTest, TheSolutionFinishesTheMapWithEveryStar) {
    const MechanismMap& m = GetParam();
    ScratchDir dir(std::string("mechanisms-") + m.name);
    int code = PlayInChild(m, dir.path);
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
