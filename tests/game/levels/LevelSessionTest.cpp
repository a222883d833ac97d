/*
 * Plays whole level attempts through events and checks what they leave in DataCentre and in the
 * save. Build makes a controller with its levels, and waking it starts the level at currentLevel;
 * the tests then trigger star, hurt, revive, switch or completion events and read the results.
 * Completion works in two steps: rating, coins and unlocks change at once, the star record only
 * after a delay, so AfterRecord must run before TearDownLevels when the record matters. DataCentre
 * is static and outlives a torn-down level, so tests that loop reset what they depend on.
 */
#include <gtest/gtest.h>

#include "game/levels/ZoFinalLevel.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/levels/ZoLevelController.hpp"
#include "game/levels/ZoTimeAttackLevel.hpp"
#include "support/LevelStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

enum class Kind { Normal, TimeAttack, Final };

constexpr glm::vec3 kStart{0, 1, 0};
// Checkpoint n respawns at index n - 1. The places differ from each other and from kStart, so a
// position tells which point was used.
constexpr glm::vec3 kRespawn[] = {{10, 1, 0}, {20, 1, 0}, {30, 1, 0}};

// The pointers below are borrowed from the engine: they hold from Build until TearDownLevels, and
// the next Build replaces them.
class LevelSessionTest : public ::testing::Test {
protected:
    // A level controller with one level object per entry of `kinds`; each level has a starting
    // point at kStart and the respawn points of checkpoints 1 to 3 at kRespawn. It wakes at once,
    // so the level of currentLevel starts.
    void Build(std::vector<Kind> kinds, int totalStars = 3, int startingLevelID = 1) {
        // Everything is put together in one batch so that the controller wakes with Levels filled;
        // waking earlier, it would have no level to start.
        stage.engine.BuildBatch([&] {
            root = &stage.engine.CreateObject("LevelController");
            controller = &root->AddComponent<ZoLevelController>();
            controller->StartingLevelID = startingLevelID;
            levels.clear();
            for (size_t i = 0; i < kinds.size(); ++i) {
                GameObject& object = stage.engine.CreateObject("Level " + std::to_string(i + 1), root);
                // Built switched off, so a level that is active later was switched on by the
                // controller.
                object.SetActive(false);
                ZoLevel* level = kinds[i] == Kind::TimeAttack ? &object.AddComponent<ZoTimeAttackLevel>()
                                 : kinds[i] == Kind::Final    ? &object.AddComponent<ZoFinalLevel>()
                                                              : &object.AddComponent<ZoLevel>();
                level->TotalStarsToCollect = totalStars;
                GameObject& start = stage.engine.CreateObject("Start", &object);
                start.transform().SetPosition(kStart);
                level->StartingPoint = start;
                for (glm::vec3 at : kRespawn) {
                    GameObject& respawn = stage.engine.CreateObject("Respawn", &object);
                    respawn.transform().SetPosition(at);
                    level->CheckPoints.emplace_back(respawn);
                }
                controller->Levels.emplace_back(object);
                levels.push_back(level);
            }
        });
    }
    void Build(int count = 1, Kind kind = Kind::Normal, int totalStars = 3) {
        Build(std::vector<Kind>(static_cast<size_t>(count), kind), totalStars);
    }
    // The scene of one attempt goes, as a scene load would take it.
    void TearDownLevels() {
        // The balls are looked up and destroyed separately from the controller's children. The
        // frame then lets the destruction finish, so the next Build starts with none.
        stage.engine.Destroy(*root);
        for (GameObject* ball : stage.Balls()) stage.engine.Destroy(*ball);
        stage.session.Frames(1);
    }

    // currentLevel is 0-based and has to be below the number of levels built.
    ZoLevel& Current() { return *levels[static_cast<size_t>(DataCentre::currentLevel)]; }
    void Stars(int count) {
        for (int i = 0; i < count; ++i) stage.Trigger(EnumUtil::PLAYER_EVENT, "CollectedStar");
    }
    void Complete() { stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelComplete"); }
    // Past the controller's 0.3 s star record.
    void AfterRecord() { stage.session.Step(ZoLevelController::kUpdateStarsDelay + 0.05); }
    // Some callers ask right after a restart, revive or switch, with no frame in between, so it
    // also checks that the old ball stops counting at once.
    GameObject& OnlyBall() {
        auto balls = stage.Balls();
        EXPECT_EQ(balls.size(), 1u);
        return *balls.front();
    }

    testing::LevelStage stage;
    GameObject* root = nullptr;
    ZoLevelController* controller = nullptr;
    std::vector<ZoLevel*> levels;
};

TEST_F(LevelSessionTest, StartingTheLevelCreatesKippoAndResetsTheAttempt) {
    DataCentre::currentLevel = 1;
    // Leftovers of an earlier attempt: each value differs from the one expected after the start,
    // so a missing reset shows.
    DataCentre::clearedCheckPoints = 2;
    DataCentre::clearLevelStarEarned = 3;
    DataCentre::BallHurtLives = 1;
    DataCentre::LevelLostCounter = 1;
    DataCentre::LevelType = EnumUtil::TIME_ATTACK;
    Build(3);

    EXPECT_FALSE(levels[0]->gameObject().activeSelf());
    EXPECT_TRUE(levels[1]->gameObject().activeSelf());
    EXPECT_FALSE(levels[2]->gameObject().activeSelf());
    GameObject& ball = OnlyBall();
    EXPECT_EQ(ball.tag(), "Kippo");
    EXPECT_EQ(ball.transform().position(), kStart);
    EXPECT_EQ(Current().currentBall.Get(), &ball);
    EXPECT_EQ(DataCentre::clearedCheckPoints, 0);
    EXPECT_EQ(DataCentre::clearLevelStarEarned, 0);
    EXPECT_EQ(DataCentre::BallHurtLives, 3);
    EXPECT_EQ(DataCentre::LevelLostCounter, 0) << "the level's own LevelStart handler";
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::NORMAL);
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 1);

    controller->InitializeLevel();  // the level switched off and on again
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 2);
    EXPECT_NE(&OnlyBall(), &ball) << "a new ball, and only that one";
}

TEST_F(LevelSessionTest, RatingFromTheShareOfStarsCollected) {
    struct Case {
        const char* why;
        int stars;
        int total;
        int rating;
    };
    // The share in percent picks the rating: 100 gives 3, 66.7 gives 2, 33.3 and exactly 25 give
    // 1, 20 gives 0. Four of three is 133.3, which is not exactly 100 and so gets 2.
    const Case cases[] = {
        {"every star", 3, 3, 3},
        {"two of three is 66.7", 2, 3, 2},
        {"one of three is 33.3", 1, 3, 1},
        {"one of four is exactly 25", 1, 4, 1},
        {"one of five is 20", 1, 5, 0},
        {"none", 0, 3, 0},
        {"more stars than the total is above 100", 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataCentre::ResetToInitialValues();
        Build(1, Kind::Normal, c.total);
        Stars(c.stars);
        EXPECT_EQ(Current().starsCollected, c.stars);
        Complete();
        EXPECT_EQ(DataCentre::clearLevelStarEarned, c.rating);
        // Pay is the level number times (rating + 100): a full rating on level 1 gives 1 x 103,
        // and the wallet, which a reset puts at 100, goes to 203.
        EXPECT_EQ(DataCentre::LevelCompleteCoins, 1 * (c.rating + 100));
        EXPECT_EQ(DataCentre::Coins, 100 + c.rating + 100);
        AfterRecord();
        EXPECT_EQ(DataCentre::StarEarned[0], c.rating);
        TearDownLevels();
    }
}

TEST_F(LevelSessionTest, EachCompletionPaysTheRunningTotalOfTheRun) {
    Build(2);
    Stars(3);
    Complete();
    EXPECT_EQ(DataCentre::LevelCompleteCoins, 103);
    EXPECT_EQ(DataCentre::Coins, 100 + 103);
    AfterRecord();
    TearDownLevels();

    DataCentre::currentLevel = 1;  // "next level"
    Build(2);
    Stars(3);
    Complete();
    // The run's total is not cleared between levels, and each completion adds the whole of it to
    // the wallet. Level 1 adds 103, making 203; level 2 earns 2 x 103 = 206, so the total is 309
    // and the wallet 203 + 309 = 512.
    EXPECT_EQ(DataCentre::LevelCompleteCoins, 103 + 206);
    EXPECT_EQ(DataCentre::Coins, 100 + 103 + 309);
    AfterRecord();
    EXPECT_EQ((std::array<int, 2>{DataCentre::StarEarned[0], DataCentre::StarEarned[1]}), (std::array<int, 2>{3, 3}));
    EXPECT_EQ(stage.save.ReadTable().at("Coins"), PlayerPrefs::Value(512)) << "the second save stores the coins";
}

// Near the top of an int, a level's pay would wrap the wallet round to a debt (and be saved so).
TEST_F(LevelSessionTest, AFullWalletStaysFullWhenALevelPays) {
    // Level 1 pays 103, and 2147483600 + 103 is 56 above the largest int, so the wallet has to
    // stop at 2147483647.
    DataCentre::Coins = 2147483600;
    Build(2);
    Stars(3);
    Complete();
    EXPECT_EQ(DataCentre::Coins, 2147483647);
    AfterRecord();
    EXPECT_EQ(stage.save.ReadTable().at("Coins"), PlayerPrefs::Value(2147483647));
}

TEST_F(LevelSessionTest, OnlyTheNewestUnlockedLevelUnlocksTheNextOne) {
    struct Case {
        const char* why;
        int episode;
        int unlocked;
        int level;  // 0-based
        int after;
    };
    // Level index 2 is level 3, equal to the 3 unlocked, so 4 opens. Index 1 is level 2, below 5,
    // so nothing changes. Index 19 is level 20, and 21 is stored although only 20 levels are
    // built.
    const Case cases[] = {
        {"the newest level", 1, 3, 2, 4},
        {"an older level", 1, 5, 1, 5},
        {"the last level has no upper bound", 2, 20, 19, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataCentre::ResetToInitialValues();
        DataCentre::currentEpisode = c.episode;
        DataCentre::UnlockLevels[static_cast<size_t>(c.episode - 1)] = c.unlocked;
        DataCentre::currentLevel = c.level;
        Build(20);
        Stars(3);
        Complete();
        EXPECT_EQ(DataCentre::UnlockLevels[static_cast<size_t>(c.episode - 1)], c.after);
        EXPECT_EQ(stage.save.ReadTable().at("clearedLevels" + std::to_string(c.episode - 1)),
                  PlayerPrefs::Value(c.after))
            << "saved at once";
        EXPECT_EQ(DataCentre::LevelCompleteCoins, (c.level + 1) * 103) << "coins are paid either way";
        TearDownLevels();
    }
}

TEST_F(LevelSessionTest, AReplayRaisesTheStarRecordButNeverLowersIt) {
    // One star of three rates 1, below this 2, so the record stays. The second attempt starts from
    // the same record and rates 3.
    DataCentre::StarEarned[0] = 2;
    Build(1);
    Stars(1);
    Complete();
    AfterRecord();
    EXPECT_EQ(DataCentre::StarEarned[0], 2) << "a worse replay";
    TearDownLevels();

    Build(1);
    Stars(3);
    Complete();
    EXPECT_EQ(DataCentre::StarEarned[0], 2) << "recorded 0.3 s later, not at once";
    AfterRecord();
    EXPECT_EQ(DataCentre::StarEarned[0], 3);
    EXPECT_EQ(stage.save.ReadTable().at("StarEarned0"), PlayerPrefs::Value(3));
}

TEST_F(LevelSessionTest, EachEpisodeRecordsIntoItsOwnSlots) {
    // The level scene gives episode E's controller StartingLevelID (E - 1) x 20 + 1.
    DataCentre::currentEpisode = 2;
    DataCentre::currentLevel = 2;
    Build(std::vector<Kind>(20, Kind::Normal), 3, 21);
    Stars(2);
    Complete();
    AfterRecord();
    // The slot is StartingLevelID - 1 + currentLevel = 21 - 1 + 2 = 22.
    EXPECT_EQ(DataCentre::StarEarned[22], 2);
    EXPECT_EQ(DataCentre::StarEarned[2], 0) << "episode 1's level 3 keeps its record";
    EXPECT_EQ(DataCentre::UnlockLevels[1], 1) << "level 3 was not the newest unlocked one";
}

TEST_F(LevelSessionTest, TheThirdHitFailsTheLevelOnce) {
    Build(1);
    // Two hits more than the three lives: the count runs on to 3 - 5 = -2, but only the hit that
    // brings it to 0 sends LevelFailed.
    for (int hit = 0; hit < 5; ++hit) stage.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    EXPECT_EQ(DataCentre::BallHurtLives, -2);
    EXPECT_EQ(stage.recorder->Count("LevelFailed"), 1);
    EXPECT_EQ(DataCentre::ConsecutiveCompleteCount, 1) << "a failure counts as a level end";
}

TEST_F(LevelSessionTest, ReviveRespawnsKippoAtTheLastCheckpointReached) {
    struct Case {
        const char* why;
        int checkpoint;  // 0: none reached
        int switchTo;    // ball id chosen before the failure
        glm::vec3 at;
    };
    const Case cases[] = {
        {"before any checkpoint", 0, 0, kStart},
        {"after checkpoint 2", 2, 0, kRespawn[1]},
        {"after switching to Flash", 3, 2, kRespawn[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataCentre::ResetToInitialValues();
        Build(1);
        Stars(2);
        // No checkpoint zones exist here, so the test stores the number and sends the event
        // itself.
        if (c.checkpoint > 0) {
            DataCentre::clearedCheckPoints = c.checkpoint;
            stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed");
        }
        if (c.switchTo != 0) {
            DataCentre::currentBallID = c.switchTo;
            stage.Trigger(EnumUtil::INPUT_EVENT, "SwitchBall");
            stage.session.Frames(1);
            ASSERT_EQ(OnlyBall().tag(), DataCentre::Balls[static_cast<size_t>(c.switchTo)]);
        }
        // Three hits use up the lives, so the 3 found after the revive was put back by it. The new
        // ball is Kippo even when another ball was in play.
        for (int hit = 0; hit < 3; ++hit) stage.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
        stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");

        GameObject& ball = OnlyBall();
        EXPECT_EQ(ball.tag(), "Kippo");
        EXPECT_EQ(ball.transform().position(), c.at);
        EXPECT_EQ(Current().currentBall.Get(), &ball);
        EXPECT_EQ(DataCentre::BallHurtLives, 3);
        EXPECT_EQ(Current().starsCollected, 2) << "stars are kept";
        EXPECT_EQ(DataCentre::clearedCheckPoints, c.checkpoint) << "a revive keeps the checkpoint";
        stage.session.Frames(1);
        EXPECT_EQ(stage.Balls().size(), 1u) << "the old ball is gone";
        TearDownLevels();
    }
}

TEST_F(LevelSessionTest, SwitchingReplacesTheBallWhereItStands) {
    // Announced before it occurs: the unknown id at the end of the test logs this error.
    testing::ExpectLogError("SwitchBall: no ball with id 7");
    Build(1);
    GameObject* kippo = Current().currentBall.Get();
    // Neither the starting point nor a respawn point, so finding Aqua here shows that the old
    // ball's place was used.
    kippo->transform().SetPosition({4, 7, 0});
    DataCentre::currentBallID = 4;
    stage.Trigger(EnumUtil::INPUT_EVENT, "SwitchBall");
    GameObject& aqua = OnlyBall();
    EXPECT_EQ(aqua.tag(), "Aqua");
    EXPECT_EQ(aqua.transform().position(), glm::vec3(4, 7, 0));
    EXPECT_EQ(Current().currentBall.Get(), &aqua);
    // Kippo's destruction finishes in this frame; a handle still tied to him would then read as
    // null.
    stage.session.Frames(1);
    EXPECT_FALSE(Current().currentBall.Get() == nullptr);
    EXPECT_EQ(stage.Balls().size(), 1u);

    DataCentre::currentBallID = 7;
    stage.Trigger(EnumUtil::INPUT_EVENT, "SwitchBall");
    EXPECT_EQ(Current().currentBall.Get(), &aqua) << "an unknown ball id changes nothing";
}

TEST_F(LevelSessionTest, ATimeAttackLevelRatesThreeAndPaysAndUnlocksNothing) {
    // With a star total of 0, the rating of 3 below cannot come from a share of stars.
    Build(1, Kind::TimeAttack, 0);
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::TIME_ATTACK);
    GameObject* ball = Current().currentBall.Get();
    Stars(2);
    EXPECT_EQ(Current().starsCollected, 0);
    for (int hit = 0; hit < 3; ++hit) stage.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
    EXPECT_EQ(stage.recorder->Count("LevelFailed"), 1) << "hits count as in a normal level";
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");
    EXPECT_EQ(Current().currentBall.Get(), ball) << "no respawn";
    EXPECT_EQ(DataCentre::BallHurtLives, 0);

    Complete();
    EXPECT_EQ(DataCentre::clearLevelStarEarned, 3);
    EXPECT_EQ(DataCentre::Coins, 100);
    EXPECT_EQ(DataCentre::LevelCompleteCoins, 0);
    EXPECT_EQ(DataCentre::UnlockLevels[0], 1);
    AfterRecord();
    EXPECT_EQ(DataCentre::StarEarned[0], 3);
    // The failure and the completion each count as one level end.
    EXPECT_EQ(DataCentre::ConsecutiveCompleteCount, 2);
}

// The clock counts play only: from the start, stopped while paused, ended at the finish.
TEST_F(LevelSessionTest, ATimeAttackClockCountsPlayTimeAndStopsWhilePaused) {
    Build(1, Kind::TimeAttack, 0);
    EXPECT_EQ(DataCentre::timeAttackTime, 0);
    stage.session.Step(2);
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelPaused");
    stage.session.Step(5);
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
    stage.session.Step(1.5);
    // 2 s + 1.5 s of play; the paused 5 s must not count. The tolerance is one and a half frames
    // of 1/60 s.
    EXPECT_NEAR(DataCentre::timeAttackTime, 3.5, 1.5 / 60);
    Complete();
    double finished = DataCentre::timeAttackTime;
    // Also carries the game past the 0.3 s star record delay, on which the save read below
    // depends.
    stage.session.Step(1);
    EXPECT_EQ(DataCentre::timeAttackTime, finished) << "the finish stops the clock";
    EXPECT_TRUE(DataCentre::timeAttackNewBest) << "the first finish is a best";
    EXPECT_EQ(DataCentre::TimeAttackBest[0], ZoTimeAttackLevel::Milliseconds(finished));
    EXPECT_EQ(stage.save.ReadTable().at("TimeAttackBest0"), PlayerPrefs::Value(DataCentre::TimeAttackBest[0]))
        << "saved with the star record";
}

// Each row is a finish after an earlier best of 30.000 s: only a faster one replaces it.
TEST_F(LevelSessionTest, ABestTimeOnlyEverImproves) {
    struct Row {
        const char* what;
        double play;  // seconds played before the finish
        bool failedOnTheWay;
        int best;
        bool newBest;
    };
    const Row rows[] = {
        {"a faster finish", 20, false, 20000, true},
        {"a slower finish", 40, false, 30000, false},
        {"an equal finish", 30, false, 30000, false},
        {"a finish after failing", 20, true, 30000, false},
    };
    for (const Row& row : rows) {
        // Each row starts from the same best, since an earlier row may have lowered it.
        DataCentre::TimeAttackBest[0] = 30000;
        Build(1, Kind::TimeAttack, 0);
        // Whole physics steps: 1/60 s each, so the seconds of a row are exact milliseconds.
        stage.session.Frames(static_cast<int>(row.play * 60));
        if (row.failedOnTheWay)
            for (int hit = 0; hit < 3; ++hit) stage.Trigger(EnumUtil::PLAYER_EVENT, "PlayerHurt");
        Complete();
        // Read without waiting for the star record: the best and the flag are set at the finish
        // itself.
        EXPECT_EQ(DataCentre::TimeAttackBest[0], row.best) << row.what;
        EXPECT_EQ(DataCentre::timeAttackNewBest, row.newBest) << row.what;
        TearDownLevels();
    }
}

TEST(TimeAttackClockText, MinutesSecondsAndHundredthsCutNotRounded) {
    // 42179 ms is 42 s and 179 ms, and 179 / 10 cuts to 17 hundredths. 9 ms is under one hundredth
    // and shows as 0. Seconds are padded to two digits, minutes are not.
    const std::pair<int, const char*> rows[] = {
        {0, "0:00.00"}, {9, "0:00.00"}, {42179, "0:42.17"}, {61005, "1:01.00"}, {600000, "10:00.00"}};
    for (auto [milliseconds, text] : rows) EXPECT_EQ(ZoTimeAttackLevel::ClockText(milliseconds), text) << milliseconds;
}

TEST_F(LevelSessionTest, TheFinalLevelPaysAsAThreeStarLevelButUnlocksNothing) {
    std::vector<Kind> kinds(20, Kind::Normal);
    kinds[19] = Kind::Final;
    // Index 19 is level 20, the newest one unlocked: a normal level would raise the 20 to 21 here.
    DataCentre::currentLevel = 19;
    DataCentre::UnlockLevels[0] = 20;
    DataCentre::LevelCompleteCoins = 500;  // earlier completions of the run
    Build(kinds, 0);
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::NORMAL);
    GameObject* ball = Current().currentBall.Get();
    // 2 is neither the 3 of a fresh attempt nor 0, so a revive that touched the lives would show.
    DataCentre::BallHurtLives = 2;
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");
    EXPECT_EQ(Current().currentBall.Get(), ball);
    EXPECT_EQ(DataCentre::BallHurtLives, 2);

    Complete();
    EXPECT_EQ(DataCentre::clearLevelStarEarned, 3);
    // With the fixed rating of 3 the level pays 20 x 103 = 2060; the run total becomes 2560 and
    // all of it goes into the wallet, 100 + 2560 = 2660.
    EXPECT_EQ(DataCentre::LevelCompleteCoins, 500 + 20 * 103);
    EXPECT_EQ(DataCentre::Coins, 100 + 500 + 20 * 103);
    EXPECT_EQ(DataCentre::UnlockLevels[0], 20);
    AfterRecord();
    EXPECT_EQ(DataCentre::StarEarned[19], 3);
    EXPECT_EQ(stage.save.ReadTable().at("Coins"), PlayerPrefs::Value(100 + 500 + 20 * 103));
}

TEST_F(LevelSessionTest, AGoneLevelLeavesNoListenerBehind) {
    // The count need not be 0 before a level exists, so the end is compared with this.
    int before = stage.game.bus().TotalListenerCount();
    Build(3);
    // Without this, a level that did not listen at all would pass too.
    EXPECT_GT(stage.game.bus().TotalListenerCount(), before);
    TearDownLevels();
    EXPECT_EQ(stage.game.bus().TotalListenerCount(), before);
}

}  // namespace
}  // namespace kippo::game
