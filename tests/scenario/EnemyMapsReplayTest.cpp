#include <gtest/gtest.h>

#include <string>

#include "GameSession.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/input/Script.hpp"
#include "platform/scene/Log.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::DataCentre;
using game::EnumUtil;

// A test map of assets/levels/test/ played in place of level 1-1, as `--level 1-1 --script`
// plays a level, from a new player's save; an error in the log fails the test by itself.
class EnemyMapRun {
public:
    EnemyMapRun(const std::string& name, const std::string& scriptText, double seconds) {
        const std::string levels = std::string(KIPPO_ASSETS_DIR) + "/levels/test/";
        session.RegisterGame(app::GameSession::Level{1, 1});
        auto& map = session.engine().Service<content::LevelMapOverride>();
        map.file = levels + name + ".tmj";
        map.displayName = "assets/levels/test/" + name + ".tmj";
        platform::ScriptParse script = scriptText.empty() ? platform::LoadScript(levels + name + ".solution")
                                                          : platform::ParseScript(scriptText, "test.script");
        EXPECT_TRUE(script.ok()) << script.error;
        session.Play(script.actions);
        probe = std::make_unique<EventProbe>(
            std::vector<std::pair<EventProbe::Channel, std::string>>{{EnumUtil::PLAYER_EVENT, "CollectedStar"},
                                                                     {EnumUtil::PLAYER_EVENT, "PlayerHurt"},
                                                                     {EnumUtil::ENEMY_EVENT, "EnemyHurt"},
                                                                     {EnumUtil::ENEMY_EVENT, "EnemyKilled"},
                                                                     {EnumUtil::ENEMY_EVENT, "BigBossEntry"},
                                                                     {EnumUtil::ENEMY_EVENT, "BigBossHurt"},
                                                                     {EnumUtil::LEVEL_EVENT, "LevelComplete"},
                                                                     {EnumUtil::LEVEL_EVENT, "LevelFailed"},
                                                                     {EnumUtil::LEVEL_EVENT, "LevelRevive"}});
        session.engine().LoadSceneImmediately(0);
        session.RunUntil([] { return false; }, seconds);
    }
    int Count(const std::string& name) const { return probe->Count(name); }
    // Log lines holding `text`.
    int Logged(std::string_view text) const {
        int count = 0;
        for (const auto& line : log.lines()) count += line.text.find(text) != std::string::npos;
        return count;
    }

    SaveSandbox save;
    platform::LogCapture log;
    app::GameSession session;
    std::unique_ptr<EventProbe> probe;
};

// The enemies' map: a plain donut stomped, a helmeted one that charges and bumps the ball once,
// then is stomped twice (helmet, then the kill), a low stone hopped, and a bomb that jumps at
// the ball, misses and blows up on the ground.
TEST(EnemyMapReplay, TheSolutionDefeatsOrPassesEveryEnemyAndFinishesWithEveryStar) {
    EnemyMapRun run("enemies", "", 40);
    EXPECT_EQ(run.Count("EnemyHurt"), 3);
    EXPECT_EQ(run.Count("EnemyKilled"), 2);
    EXPECT_EQ(run.Logged("Jump Attack"), 1) << "the bomb jumped once";
    EXPECT_EQ(run.Count("PlayerHurt"), 1) << "the helmeted donut's charge";
    EXPECT_EQ(run.Count("LevelFailed"), 0) << "the bomb blew up on the ground, away from the ball";
    EXPECT_EQ(run.Count("CollectedStar"), 3);
    EXPECT_EQ(run.Count("LevelComplete"), 1);
}

// The boss arena: ten stuns, ten hits, and the king's defeat completes the final level.
TEST(EnemyMapReplay, TheBossArenaSolutionBeatsTheKingWithTenHitsForThreeStarsAndTheFinalCoins) {
    EnemyMapRun run("boss", "", 170);
    EXPECT_GE(run.Count("BigBossEntry"), 1);
    EXPECT_EQ(run.Count("BigBossHurt"), 10);
    EXPECT_EQ(run.Count("LevelFailed"), 0);
    EXPECT_EQ(run.Count("LevelComplete"), 1);
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::FINAL_STAGE) << "the arena's camera zone made it a final stage";
    EXPECT_EQ(DataCentre::clearLevelStarEarned, 3);
    // A final level pays the coin award of a 3-star level: level 1 here, 1 x (3 + 100).
    EXPECT_EQ(DataCentre::LevelCompleteCoins, 103);
}

// A ball beaten by a donut in a normal level is offered a revive; beaten after the boss
// arena's camera zone, it is not: the revive button is not there to press.
TEST(EnemyMapReplay, NoReviveIsOfferedOnceTheBallHasEnteredTheBossArena) {
    struct Case {
        const char* why;
        const char* map;
        int reviveAt;  // seconds: well after the ball's third hurt
        int revives;
        EnumUtil::LevelType levelType;
    };
    const Case cases[] = {
        {"rolled into the first donut", "enemies", 16, 1, EnumUtil::NORMAL},
        {"rolled into the king", "boss", 36, 0, EnumUtil::FINAL_STAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string script = "6.5 press Hud/Right\n" + std::to_string(c.reviveAt) + " tap LevelFail/Revive\n";
        EnemyMapRun run(c.map, script, c.reviveAt + 2);
        EXPECT_EQ(run.Count("LevelFailed"), 1);
        EXPECT_EQ(run.Count("LevelRevive"), c.revives);
        EXPECT_EQ(run.Logged("had no effect"), 1 - c.revives);
        EXPECT_EQ(DataCentre::LevelType, c.levelType);
    }
}

}  // namespace
}  // namespace kippo::testing
