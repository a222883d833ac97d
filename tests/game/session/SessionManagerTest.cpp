/*
 * Checks how the session manager decides at its start whether the daily gift is due, and on which
 * events it writes the save file. A test may first store an older claim time, then sets the
 * sandbox's clock and starts a manager in a simulated engine. The order matters, because the
 * manager loads the saved values and compares the times as it starts. Results are read from the
 * static DataCentre fields, from the file, and from the log, where each write leaves a line that
 * can be counted.
 */
#include "game/session/SessionManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using platform::LocalDateTime;

// The same moment as the text "12/17/2026 5:39:42 PM" in the cases below, which give their start
// times as seconds from here.
const LocalDateTime kClaim = *LocalDateTime::FromFields(2026, 12, 17, 17, 39, 42);

// A saved game, then a start of the session manager at another moment.
class SessionManagerTest : public ::testing::Test {
protected:
    // Call it before StartSession. Flush puts the text into the file, and Restart drops the table
    // in memory so that the session reads the claim from that file, where it is the only key.
    void SaveClaim(const std::string& lastGiftingTime) {
        PlayerPrefs::SetString("LastGiftingTime", lastGiftingTime);
        PlayerPrefs::Flush();
        sandbox.Restart();
    }
    SessionManager& StartSession() {
        SessionManager* session = nullptr;
        stage.engine.BuildBatch(
            [&] { session = &stage.engine.CreateObject("SessionManager").AddComponent<SessionManager>(); });
        stage.session.Frames(1);  // started: application events reach it from now on
        return *session;
    }
    // A write logs one line with its byte count, so the number of those lines is the number of
    // saves.
    int Saves() const { return sandbox.LogLinesWith("Bytes: "); }

    // Declared before the stage and so destroyed after it: saves made while the stage is torn down
    // still find the sandbox.
    testing::SaveSandbox sandbox{kClaim};
    testing::GameStage stage;
};

TEST_F(SessionManagerTest, FirstStartEverTakesNowAsTheLastGiftAndSavesAtOnce) {
    // One hour on, so 5:39:42 PM becomes 6:39:42 PM in the text expected below.
    sandbox.now = kClaim.AddSeconds(3600);
    SessionManager& session = StartSession();
    EXPECT_FALSE(DataCentre::DailyGiftisReady);
    EXPECT_EQ(DataCentre::LastGiftingTime, "12/17/2026 6:39:42 PM");
    EXPECT_EQ(session.CurrentLogInTime, sandbox.now);
    EXPECT_EQ(session.lastGiftingTime, sandbox.now);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(sandbox.ReadTable().size(), 73u);
}

struct GiftCase {
    const char* name;
    const char* lastGiftingTime;
    std::int64_t secondsLater;  // from the claim to this start
    bool due;
};
// GoogleTest calls this to print a parameter, so a failure shows the name of the case and not its
// raw bytes.
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class SessionGiftTest : public SessionManagerTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(SessionGiftTest, GiftIsDueFromTwentyFourHoursAfterTheLastClaim) {
    const GiftCase& c = GetParam();
    SaveClaim(c.lastGiftingTime);
    sandbox.now = kClaim.AddSeconds(c.secondsLater);
    StartSession();
    EXPECT_EQ(DataCentre::DailyGiftisReady, c.due);
    EXPECT_EQ(DataCentre::LastGiftingTime, c.lastGiftingTime) << "only a claim moves the date";
}

// The limit is 86400 s and belongs to the due side: 86399 is too early and 86400 is enough. The
// first case is 82800 + 3540 = 86340 s, one minute short. A clock set back gives a negative span,
// which is not due, while a date that cannot be read, the empty one included, counts as due.
INSTANTIATE_TEST_SUITE_P(
    Starts, SessionGiftTest,
    ::testing::Values(GiftCase{"TwentyThreeHoursFiftyNineMinutes", "12/17/2026 5:39:42 PM", 23 * 3600 + 59 * 60, false},
                      GiftCase{"OneSecondShortOfADay", "12/17/2026 5:39:42 PM", 86399, false},
                      GiftCase{"TwentyFourHours", "12/17/2026 5:39:42 PM", 86400, true},
                      GiftCase{"AWeek", "12/17/2026 5:39:42 PM", 7 * 86400, true},
                      GiftCase{"ClockSetBackBeforeTheClaim", "12/17/2026 5:39:42 PM", -3 * 86400, false},
                      GiftCase{"DateThatDoesNotParse", "17.12.2026 17:39:42", 0, true},
                      GiftCase{"EmptyDate", "", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterruptionCase {
    const char* name;
    std::function<void(testing::GameStage&, SessionManager&)> interrupt;
    // Writes expected from the interruption alone, without the one made at the start.
    int saves;
};
void PrintTo(const InterruptionCase& c, std::ostream* os) { *os << c.name; }

class SessionSaveTest : public SessionManagerTest, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(SessionSaveTest, EveryInterruptionSaves) {
    SessionManager& session = StartSession();
    // Changed in memory only; the file still has the 100 saved at the start, and keeps it if the
    // interruption does not save.
    DataCentre::Coins = 777;
    const int before = Saves();
    GetParam().interrupt(stage, session);
    EXPECT_EQ(Saves() - before, GetParam().saves);
    EXPECT_EQ(sandbox.ReadTable().at("Coins"), PlayerPrefs::Value(GetParam().saves > 0 ? 777 : 100));
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, SessionSaveTest,
    ::testing::Values(
        InterruptionCase{"FocusLost", [](auto& s, auto&) { s.engine.SendApplicationFocus(false); }, 1},
        InterruptionCase{"FocusGained", [](auto& s, auto&) { s.engine.SendApplicationFocus(true); }, 1},
        InterruptionCase{"Pause", [](auto& s, auto&) { s.engine.SendApplicationPause(true); }, 1},
        InterruptionCase{"Resume", [](auto& s, auto&) { s.engine.SendApplicationPause(false); }, 1},
        InterruptionCase{"Quit", [](auto& s, auto&) { s.engine.SendApplicationQuit(); }, 1},
        InterruptionCase{"Disable", [](auto&, auto& m) { m.gameObject().SetActive(false); }, 1},
        InterruptionCase{"DestroyDisablesFirst",
                         [](auto& s, auto& m) {
                             // Destroying disables the object first, which saves as in the case
                             // above, and the destruction saves once more, so two writes are
                             // expected.
                             s.engine.Destroy(m.gameObject());
                             s.session.Frames(1);
                         },
                         2},
        InterruptionCase{"BackKeyHeldHalfASecondSavesEveryFrame",
                         [](auto& s, auto&) {
                             // Half a second is 30 frames, and each frame with the key down saves
                             // once. The ten frames after the release add nothing.
                             s.engine.input().SetKey(platform::KeyCode::Escape, true);
                             s.session.Step(0.5);
                             s.engine.input().SetKey(platform::KeyCode::Escape, false);
                             s.session.Frames(10);
                         },
                         30},
        InterruptionCase{"PlainFramesDoNotSave", [](auto& s, auto&) { s.session.Frames(60); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionManagerTest, ClaimingTheGiftAndQuittingSavesTheClaimTime) {
    SaveClaim("12/17/2026 5:39:42 PM");
    // Two whole days move only the date, from 12/17 to 12/19, and leave the time of day as it was.
    sandbox.now = kClaim.AddSeconds(2 * 86400);
    StartSession();
    ASSERT_TRUE(DataCentre::DailyGiftisReady);
    DataCentre::LastGiftingTime = sandbox.now.ToText();  // what the gift menu's claim does
    DataCentre::DailyGiftisReady = false;
    stage.engine.SendApplicationQuit();
    EXPECT_EQ(sandbox.ReadTable().at("LastGiftingTime"), PlayerPrefs::Value(std::string("12/19/2026 5:39:42 PM")));
}

// The first scene loaded again brings a second copy: it runs the start-up before it goes, which
// returns the saved fields to their last saved values from the table in memory.
TEST_F(SessionManagerTest, CopyOfALaterSceneReloadsTheSavedValuesAndGoes) {
    StartSession();
    DataCentre::Coins = 5000;
    DataCentre::currentLevel = 4;
    // With the file gone, the 100 coins below can come only from the table in memory, and a file
    // that exists at the end must have been written by the copy.
    std::filesystem::remove(sandbox.File());
    // The reference this returns must not be used, since the copy is removed within the frame that
    // StartSession runs.
    StartSession();
    EXPECT_EQ(DataCentre::Coins, 100);
    EXPECT_EQ(DataCentre::currentLevel, 4) << "fields that are not saved keep their values";
    EXPECT_EQ(stage.engine.FindObjectsOfType<SessionManager>().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(sandbox.File())) << "the copy saves as it starts and as it goes";
}

}  // namespace
}  // namespace kippo::game
