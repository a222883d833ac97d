/*
 * Plays the game with ads and checks when one appears, what it holds up and what it pays.
 * PlayLevelOne runs the program as a child process and reads the times of menus, ads and level
 * starts from its trace. AdsGame runs a session inside the test instead, where the ad network is
 * chosen, level events can be raised by hand and game objects looked at. There time moves on as
 * the test steps the session, so waits are given in seconds of play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "GameSession.hpp"
#include "content/GameContent.hpp"
#include "content/ads/AdSettings.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/core/GameShape.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/input/Script.hpp"
#include "support/EventProbe.hpp"
#include "support/ChildProcess.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::AdsManager;
using game::DataCentre;
using game::EnumUtil;
constexpr double kFrame = app::GameSession::kFrame;

// The whole game over the build's ad network or the one given, from the first scene or straight
// into a level as `--level` goes, with the level starts counted.
class AdsGame {
public:
    using MakeNetwork = std::function<std::unique_ptr<platform::AdNetwork>(platform::Engine&)>;

    // The network goes in before the first scene loads, because that scene makes the ads glue that
    // works with it. The probe is made last, once there is an event bus to listen on, so a level
    // start raised before that is not counted.
    explicit AdsGame(MakeNetwork makeNetwork = {}, std::optional<app::GameSession::Level> level = std::nullopt) {
        session.RegisterGame(level);
        if (makeNetwork) engine().Service<platform::AdNetworkService>().Install(makeNetwork(engine()));
        engine().LoadSceneImmediately(0);
        session.RunUntil([] { return game::CurrentBus() != nullptr; }, 5);
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{{EnumUtil::LEVEL_EVENT, "LevelStart"}});
    }
    platform::Engine& engine() { return session.engine(); }
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        return session.RunUntil(done, seconds);
    }
    void Run(double seconds) { session.Step(seconds); }
    bool Tap(const std::string& control) { return session.TapWhenShown(control); }
    // False both for a name that is not found and for an object hidden by an inactive parent.
    bool Shown(std::string_view name) {
        platform::GameObject* object = engine().Find(name);
        return object && object->activeInHierarchy();
    }
    void Trigger(std::string_view name) { game::CurrentBus()->Trigger(EnumUtil::LEVEL_EVENT, name); }
    int levelStarts() const { return probe->Count("LevelStart"); }
    bool fullScreenAd() const { return AdsManager::Instance() && AdsManager::Instance()->fullScreenAdShowing(); }

    // Declared before the probe, so that the probe is destroyed first, while the session and its
    // engine still stand.
    app::GameSession session;
    std::optional<EventProbe> probe;
};

// A scripted network with an interstitial loaded or none, that needs the internet or not.
AdsGame::MakeNetwork ScriptedNetwork(bool needsConnection, bool loaded) {
    // The flags are captured by value, since the lambda is called after this function has
    // returned.
    return [=](platform::Engine&) {
        auto network = std::make_unique<platform::ScriptedAdNetwork>();
        network->needsConnection = needsConnection;
        if (loaded) network->Load(platform::AdType::kInterstitial);
        return network;
    };
}

AdsGame::MakeNetwork HouseNetwork() {
    return [](platform::Engine& engine) { return std::make_unique<content::HouseAdNetwork>(engine); };
}

// What a `--level 1-1` run of the level's solution, and then of `more` script lines, traced, as
// a new player in `dir`.
struct CompleteRun {
    // Times in seconds from the trace; one left empty means that its line never came.
    std::optional<double> menuOpened, shown, closed, nextStart;
    bool offlineBlocked = false;
};

// Rewrites the solution as a new script in `dir`: its own quit is left out, the `more` lines
// follow, and a quit comes 12 seconds after the last action. With a last action at 30 s the run
// ends at 42 s, so the times in `more` must lie before that. The child works in `dir`, so the
// relative file names all land there.
CompleteRun PlayLevelOne(const std::filesystem::path& dir, const std::string& more) {
    std::filesystem::create_directories(dir);
    platform::ScriptParse solution = platform::LoadScript(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution");
    EXPECT_TRUE(solution.ok()) << solution.error;
    std::ofstream script(dir / "play.txt", std::ios::trunc);
    script << "0 network down\n";  // the house network needs none: nothing stops the game
    double last = 0;
    for (const platform::ScriptAction& action : solution.actions) {
        if (action.kind == platform::ScriptAction::Kind::Quit) continue;
        script << FormatScriptAction(action) << '\n';
        last = action.time;
    }
    script << more;
    script << last + 12 << " quit\n";
    // Closed before the child starts, so that every line is written out when it reads the script.
    script.close();
    ChildResult run = RunProgram(
        {"--headless", "--data-dir", "data", "--level", "1-1", "--script", "play.txt", "--trace", "t.jsonl"},
        {.workDir = dir});
    // ASSERT macros need a function that returns void, so this one uses EXPECT and goes on to read
    // the trace.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    CompleteRun seen;
    int levelStarts = 0;
    for (const auto& line : ReadTrace(dir / "t.jsonl")) {
        double t = line["t"];
        if (line["kind"] == "menu" && line["name"] == "LevelComplete" && line["action"] == "activate")
            seen.menuOpened = t;
        if (line["kind"] == "ad" && line["type"] == "interstitial" && line["event"] == "shown") seen.shown = t;
        if (line["kind"] == "ad" && line["type"] == "interstitial" && line["event"] == "closed") seen.closed = t;
        // The first LevelStart is level 1-1 itself, so the second is the next level's. The count
        // rises only on LevelStart lines, since && stops at the first false test.
        if (line["kind"] == "event" && line["name"] == "LevelStart" && ++levelStarts == 2) seen.nextStart = t;
        if (line["kind"] == "log" && line["text"] == "Error. Check internet connection!") seen.offlineBlocked = true;
    }
    return seen;
}

TEST(AdsScenario, ALevelCompleteShowsTheHouseInterstitialWhichClosesAfterTwoSecondsAndPlayGoesOn) {
    if (!content::AdSettings::kHouseNetwork) GTEST_SKIP() << "the program is built without the house network";
    ScratchDir dir("ads-complete");
    CompleteRun first = PlayLevelOne(dir.path / "first", "");
    ASSERT_TRUE(first.menuOpened && first.shown);
    // The ad is due 0.35 s after the menu, with a slack of one and a half frames because the game
    // moves in whole frames.
    EXPECT_NEAR(*first.shown - *first.menuOpened, 0.35, 1.5 * kFrame);
    EXPECT_FALSE(first.closed) << "the ad waits for its close button";
    EXPECT_FALSE(first.offlineBlocked);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "first" / "data" / "settings.json"))
        << "a headless run asks no consent and stores none";

    // The same run again, with the close button tapped too early and in time, then the next level.
    double shown = *first.shown;
    // Script times are absolute, so the second run's taps are built on the moment measured in the
    // first. That works only if both runs play alike, which the 1e-9 comparison below checks. A
    // separate folder makes the second player a new one too.
    std::ostringstream taps;
    taps << shown + 1 << " tap Ad/Close\n"
         << shown + 2.2 << " tap Ad/Close\n"
         << shown + 2.6 << " tap LevelComplete/Next\n";
    CompleteRun second = PlayLevelOne(dir.path / "second", taps.str());
    ASSERT_TRUE(second.shown && second.closed && second.nextStart);
    EXPECT_NEAR(*second.shown, shown, 1e-9) << "the runs are the same";
    // Had the tap at 1 s closed the ad, the difference would be about 1 and not 2.2.
    EXPECT_NEAR(*second.closed - shown, 2.2, 1.5 * kFrame) << "the early tap closed nothing";
    EXPECT_GT(*second.nextStart, *second.closed) << "the next level came after the ad";
}

// The first failure offers a revive, and taking it uses it up, so the second failure is the one
// that brings the ad. The wait for the Hud between them lets the level resume before it fails
// again.
TEST(AdsScenario, ALevelFailedWithoutAReviveShowsAnInterstitialAndTheTimeScaleComesBack) {
    SaveSandbox save;
    AdsGame game(ScriptedNetwork(false, true), app::GameSession::Level{1, 1});
    ASSERT_TRUE(game.RunUntil([&] { return game.levelStarts() == 1; }, 15));
    game.Trigger("LevelFailed");
    ASSERT_TRUE(game.Tap("LevelFail/Revive"));
    EXPECT_FALSE(game.fullScreenAd()) << "a revive offer shows no ad";
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Hud"); }, 2));
    game.Trigger("LevelFailed");
    ASSERT_TRUE(game.RunUntil([&] { return game.fullScreenAd(); }, 1)) << "the second fail offers no revive";
    EXPECT_EQ(game.engine().time().timeScale, 1);
    ASSERT_TRUE(game.Tap("LevelFail/Replay"));
    EXPECT_TRUE(game.RunUntil([&] { return game.levelStarts() == 2; }, 5));
}

TEST(AdsScenario, WithNoAdLoadedALevelCompleteGoesOnAtOnce) {
    SaveSandbox save;
    AdsGame game(ScriptedNetwork(false, false), app::GameSession::Level{1, 1});
    ASSERT_TRUE(game.RunUntil([&] { return game.levelStarts() == 1; }, 15));
    game.Trigger("LevelComplete");
    // This log line is expected though no ad is loaded: it marks the point where the game has
    // dealt with the ad, and the next check shows that none is on screen.
    ASSERT_TRUE(game.RunUntil([&] { return save.log.Contains("ad shown"); }, 2));
    EXPECT_FALSE(game.fullScreenAd());
    ASSERT_TRUE(game.Tap("LevelComplete/Next"));
    EXPECT_TRUE(game.RunUntil([&] { return game.levelStarts() == 2; }, 5));
}

struct VideoCase {
    const char* name;
    const char* leave;  // the button that ends the video
    double watch;       // seconds watched before it
    int gemsWon;
};

class AdsScenarioVideo : public ::testing::TestWithParam<VideoCase> {};

// Finished leaves by Ad/Close after 5.1 s and wins the reward; Skipped leaves by Ad/Skip after 2 s
// and wins nothing. The gems are compared after a second tap on Ad/Close, so a reward paid twice
// would show.
TEST_P(AdsScenarioVideo, TheFreeGemsVideoPaysOnlyWhenWatchedToTheEndAndOnlyOnce) {
    const VideoCase& c = GetParam();
    SaveSandbox save;
    AdsGame game(HouseNetwork());
    ASSERT_TRUE(game.Tap("MainMenu/Balls"));
    ASSERT_TRUE(game.Tap("Balls/FreeGems"));
    int gems = DataCentre::Gems;
    ASSERT_TRUE(game.Tap("FreeGems/WatchVideo"));
    ASSERT_TRUE(game.Shown("HouseRewardedVideo"));
    game.Run(c.watch);
    ASSERT_TRUE(game.Tap(c.leave));
    game.Tap("Ad/Close");  // once more, on nothing
    EXPECT_FALSE(game.Shown("HouseRewardedVideo"));
    EXPECT_EQ(DataCentre::Gems, gems + c.gemsWon);
}

INSTANTIATE_TEST_SUITE_P(Videos, AdsScenarioVideo,
                         ::testing::Values(VideoCase{"Finished", "Ad/Close", 5.1, game::GameShape::kVideoRewardGems},
                                           VideoCase{"Skipped", "Ad/Skip", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripted network here needs a connection, and with such a network an InternetChecker exists;
// with the house network in the next test there is none.
TEST(AdsScenario, WhereTheAdsNeedTheInternetALostConnectionBlocksUntilARestart) {
    SaveSandbox save;
    AdsGame game(ScriptedNetwork(true, false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    ASSERT_NE(game::InternetChecker::Instance(), nullptr);
    EXPECT_FALSE(game.Shown("NoInternet"));
    auto& network = game.engine().Service<platform::NetworkReachability>();
    network.Force(false);
    EXPECT_TRUE(game.RunUntil([&] { return game.Shown("NoInternet"); }, 1.0));
    network.Force(true);
    game.Run(2);
    EXPECT_TRUE(game.Shown("NoInternet")) << "a connection that comes back does not hide the panel";

    // Held by handles, not addresses: a new object may well be made where the old one stood.
    platform::Handle<game::MenuManager> oldMenus(game::MenuManager::Instance());
    platform::Handle<AdsManager> oldAds(AdsManager::Instance());
    ASSERT_TRUE(oldMenus && oldAds);
    ASSERT_TRUE(game.Tap("NoInternet/Restart"));
    EXPECT_FALSE(game.Shown("NoInternet"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    // Only the first scene makes the ads glue, and a new menu stack came with "Splash".
    EXPECT_FALSE(oldMenus) << "the old menu stack is gone";
    EXPECT_FALSE(oldAds) << "the old ads glue is gone";
    EXPECT_NE(game::MenuManager::Instance(), nullptr);
    EXPECT_NE(AdsManager::Instance(), nullptr);
    // A restart that made a second AdsManager beside a surviving one would give 2 here.
    EXPECT_EQ(game.engine().FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_FALSE(game.Shown("NoInternet")) << "online again after the restart";
}

TEST(AdsScenario, TheHouseNetworkNeedsNoConnection) {
    SaveSandbox save;
    AdsGame game(HouseNetwork());
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    EXPECT_EQ(game::InternetChecker::Instance(), nullptr);
    game.engine().Service<platform::NetworkReachability>().Force(false);
    // Two seconds is twice what the panel was given to appear in the test above, so a block would
    // have had time to show.
    game.Run(2);
    EXPECT_FALSE(save.log.Contains("Error. Check internet connection!"));
}

}  // namespace
}  // namespace kippo::testing
