#include <gtest/gtest.h>

#include <fstream>

#include "support/ProgramRun.hpp"
#include "support/TestMapRun.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

struct Heard {
    std::map<std::string, int> events;
    int jumpAttacks = 0;
    int pressesWithoutEffect = 0;
    std::vector<std::string> errors;
    int Count(const std::string& name) const {
        auto it = events.find(name);
        return it == events.end() ? 0 : it->second;
    }
};

Heard Read(const std::filesystem::path& dir) {
    Heard heard;
    for (const json& line : ProgramRun::ReadTrace(dir / "t.jsonl")) {
        if (line["kind"] == "event") ++heard.events[line["name"].get<std::string>()];
        if (line["kind"] != "log") continue;
        std::string text = line["text"];
        if (line["level"] == "error") heard.errors.push_back(text);
        if (text == "Jump Attack") ++heard.jumpAttacks;
        if (text.find("had no effect") != std::string::npos) ++heard.pressesWithoutEffect;
    }
    return heard;
}

json State(const std::filesystem::path& dir) {
    std::ifstream in(dir / "state.json");
    return json::parse(in, nullptr, false);
}

std::string Errors(const std::filesystem::path& dir) {
    std::ifstream err(dir / "stderr.txt");
    return std::string((std::istreambuf_iterator<char>(err)), {});
}

// The enemies' map: a plain donut stomped, a helmeted one that charges and bumps the ball once,
// then is stomped twice (helmet, then the kill), a low stone hopped, and a bomb that jumps at
// the ball, misses and blows up on the ground.
TEST(EnemyMapReplay, TheSolutionDefeatsOrPassesEveryEnemyAndFinishesWithEveryStar) {
    ScratchDir dir("enemy-map");
    ASSERT_EQ(PlayTestMapInChild("enemies", dir.path), 0) << Errors(dir.path);
    Heard heard = Read(dir.path);
    EXPECT_TRUE(heard.errors.empty()) << heard.errors.front();
    EXPECT_EQ(heard.Count("EnemyHurt"), 3);
    EXPECT_EQ(heard.Count("EnemyKilled"), 2);
    EXPECT_EQ(heard.jumpAttacks, 1) << "the bomb jumped once";
    EXPECT_EQ(heard.Count("PlayerHurt"), 1) << "the helmeted donut's charge";
    EXPECT_EQ(heard.Count("LevelFailed"), 0) << "the bomb blew up on the ground, away from the ball";
    EXPECT_EQ(heard.Count("CollectedStar"), 3);
    EXPECT_EQ(heard.Count("LevelComplete"), 1);
}

// The boss arena: ten stuns, ten hits, and the king's defeat completes the final level.
TEST(EnemyMapReplay, TheBossArenaSolutionBeatsTheKingWithTenHitsForThreeStarsAndTheFinalCoins) {
    ScratchDir dir("boss-map");
    ASSERT_EQ(PlayTestMapInChild("boss", dir.path, 170), 0) << Errors(dir.path);
    Heard heard = Read(dir.path);
    EXPECT_TRUE(heard.errors.empty()) << heard.errors.front();
    EXPECT_GE(heard.Count("BigBossEntry"), 1);
    EXPECT_EQ(heard.Count("BigBossHurt"), 10);
    EXPECT_EQ(heard.Count("LevelFailed"), 0);
    EXPECT_EQ(heard.Count("LevelComplete"), 1);
    json state = State(dir.path);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["LevelType"], 2) << "the arena's camera zone made it a final stage";
    EXPECT_EQ(state["clearLevelStarEarned"], 3);
    // A final level pays the coin award of a 3-star level: level 1 here, 1 x (3 + 100).
    EXPECT_EQ(state["LevelCompleteCoins"], 103);
}

// A ball beaten by a donut in a normal level is offered a revive; beaten after the boss
// arena's camera zone, it is not: the revive button is not there to press.
TEST(EnemyMapReplay, NoReviveIsOfferedOnceTheBallHasEnteredTheBossArena) {
    struct Case {
        const char* why;
        const char* map;
        int reviveAt;  // seconds: well after the ball's third hurt
        int revives;
        int levelType;
    };
    const Case cases[] = {
        {"rolled into the first donut", "enemies", 15, 1, 0},
        {"rolled into the king", "boss", 35, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScratchDir dir(std::string("no-revive-") + c.map);
        std::filesystem::path script = dir.path / "into-the-enemy.script";
        std::ofstream(script) << "5.2 press Hud/Right\n"
                              << c.reviveAt << " tap LevelFail/Revive\n"
                              << c.reviveAt + 2 << " quit\n";
        ASSERT_EQ(PlayTestMapInChild(c.map, dir.path, 60, script.string()), 0) << Errors(dir.path);
        Heard heard = Read(dir.path);
        EXPECT_EQ(heard.Count("LevelFailed"), 1);
        EXPECT_EQ(heard.Count("LevelRevive"), c.revives);
        EXPECT_EQ(heard.pressesWithoutEffect, 1 - c.revives);
        EXPECT_EQ(State(dir.path)["LevelType"], c.levelType);
    }
}

}  // namespace
}  // namespace kippo::testing
