#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "content/GameContent.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/core/GameShape.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "support/EventProbe.hpp"
#include "support/ProgramRun.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::AdsManager;
using game::DataCentre;
using game::EnumUtil;
constexpr double kFrame = 1.0 / 60.0;

// The whole game in this process from its first scene, over the build's ad network or the one
// given, frame by frame as a headless run steps it.
class AdsGame {
public:
    using MakeNetwork = std::function<std::unique_ptr<platform::AdNetwork>(platform::Engine&)>;

    explicit AdsGame(MakeNetwork makeNetwork = {}, bool toTheLevel = false) {
        content::RegisterGameContent(engine);
        if (makeNetwork) engine.Service<platform::AdNetworkService>().Install(makeNetwork(engine));
        engine.LoadSceneImmediately(0);
        if (toTheLevel) {
            engine.BuildBatch([&] {
                platform::GameObject& keeper = engine.CreateObject("LevelShortcut");
                keeper.AddComponent<game::LevelShortcut>();
                engine.DontDestroyOnLoad(keeper);
            });
        }
        while (!game::CurrentBus()) Frame();
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{{EnumUtil::LEVEL_EVENT, "LevelStart"}});
    }
    void Frame() { engine.StepFrame(kFrame); }
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (!done()) {
            if (engine.time().unscaledTime >= end) return false;
            Frame();
        }
        return true;
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // Presses the control as soon as it takes the press, and lets go on the next frame.
    bool Tap(const std::string& control) {
        auto& controls = engine.Service<platform::Controls>();
        bool pressed = RunUntil([&] { return controls.Set(control, true) == platform::Controls::Result::Done; }, 10);
        Frame();
        controls.Set(control, false);
        Frame();
        return pressed;
    }
    bool Shown(std::string_view name) const {
        platform::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    void Trigger(std::string_view name) { game::CurrentBus()->Trigger(EnumUtil::LEVEL_EVENT, name); }
    int levelStarts() const { return probe->Count("LevelStart"); }
    bool fullScreenAd() const { return AdsManager::Instance() && AdsManager::Instance()->fullScreenAdShowing(); }

    SaveSandbox save;
    platform::Engine engine;
    std::optional<EventProbe> probe;
};

// A scripted network with an interstitial loaded or none, that needs the internet or not.
AdsGame::MakeNetwork ScriptedNetwork(bool needsConnection, bool loaded) {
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

TEST(AdsScenario, ALevelCompleteShowsTheHouseInterstitialWhichClosesAfterTwoSecondsAndPlayGoesOn) {
    ScratchDir dir("ads-complete");
    // The solution of 1-1 up to the goal, then the ad's close button, early and in time.
    platform::ScriptParse solution = platform::LoadScript(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution");
    ASSERT_TRUE(solution.ok()) << solution.error;
    std::ofstream script(dir.path / "play.txt");
    script << "0 network down\n";  // the house network needs none: nothing stops the game
    for (const platform::ScriptAction& action : solution.actions)
        if (action.kind != platform::ScriptAction::Kind::Quit) script << FormatScriptAction(action) << '\n';
    script << "33.5 tap Ad/Close\n35.3 tap Ad/Close\n35.8 tap LevelComplete/Next\n39 quit\n";
    script.close();
    ProgramRun run = ProgramRun::Run(
        {"--headless", "--data-dir", "data", "--level", "1-1", "--script", "play.txt", "--trace", "t.jsonl"}, dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    std::optional<double> menuOpened, shown, closed, nextStart;
    int levelStarts = 0;
    bool offlineBlocked = false;
    for (const auto& line : ProgramRun::ReadTrace(dir.path / "t.jsonl")) {
        double t = line["t"];
        if (line["kind"] == "menu" && line["name"] == "LevelComplete" && line["action"] == "activate") menuOpened = t;
        if (line["kind"] == "ad" && line["type"] == "interstitial" && line["event"] == "shown") shown = t;
        if (line["kind"] == "ad" && line["type"] == "interstitial" && line["event"] == "closed") closed = t;
        if (line["kind"] == "event" && line["name"] == "LevelStart" && ++levelStarts == 2) nextStart = t;
        if (line["kind"] == "log" && line["text"] == "Error. Check internet connection!") offlineBlocked = true;
    }
    ASSERT_TRUE(menuOpened && shown && closed && nextStart) << run.errorOutput;
    EXPECT_NEAR(*shown - *menuOpened, 0.35, 1.5 * kFrame);
    EXPECT_GT(*closed, 35.2) << "the early tap closed nothing";
    EXPECT_LT(*closed, 35.4);
    EXPECT_GT(*nextStart, *closed) << "the next level came after the ad";
    EXPECT_FALSE(offlineBlocked);
}

TEST(AdsScenario, ALevelFailedWithoutAReviveShowsAnInterstitialAndTheTimeScaleComesBack) {
    AdsGame game(ScriptedNetwork(false, true), true);
    ASSERT_TRUE(game.RunUntil([&] { return game.levelStarts() == 1; }, 15));
    game.Trigger("LevelFailed");
    ASSERT_TRUE(game.Tap("LevelFail/Revive"));
    EXPECT_FALSE(game.fullScreenAd()) << "a revive offer shows no ad";
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("Hud"); }, 2));
    game.Trigger("LevelFailed");
    ASSERT_TRUE(game.RunUntil([&] { return game.fullScreenAd(); }, 1)) << "the second fail offers no revive";
    EXPECT_EQ(game.engine.time().timeScale, 1);
    ASSERT_TRUE(game.Tap("LevelFail/Replay"));
    EXPECT_TRUE(game.RunUntil([&] { return game.levelStarts() == 2; }, 5));
}

TEST(AdsScenario, WithNoAdLoadedALevelCompleteGoesOnAtOnce) {
    AdsGame game(ScriptedNetwork(false, false), true);
    ASSERT_TRUE(game.RunUntil([&] { return game.levelStarts() == 1; }, 15));
    game.Trigger("LevelComplete");
    ASSERT_TRUE(game.RunUntil([&] { return game.save.log.Contains("ad shown"); }, 2));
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

TEST_P(AdsScenarioVideo, TheFreeGemsVideoPaysOnlyWhenWatchedToTheEndAndOnlyOnce) {
    const VideoCase& c = GetParam();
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

TEST(AdsScenario, WhereTheAdsNeedTheInternetALostConnectionBlocksUntilARestart) {
    AdsGame game(ScriptedNetwork(true, false));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    ASSERT_NE(game::InternetChecker::Instance(), nullptr);
    EXPECT_FALSE(game.Shown("NoInternet"));
    auto& network = game.engine.Service<platform::NetworkReachability>();
    network.Force(false);
    EXPECT_TRUE(game.RunUntil([&] { return game.Shown("NoInternet"); }, 1.0));
    network.Force(true);
    game.Run(2);
    EXPECT_TRUE(game.Shown("NoInternet")) << "a connection that comes back does not hide the panel";

    game::MenuManager* oldMenus = game::MenuManager::Instance();
    AdsManager* oldAds = AdsManager::Instance();
    ASSERT_TRUE(game.Tap("NoInternet/Restart"));
    EXPECT_FALSE(game.Shown("NoInternet"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    // Only the first scene makes the ads glue, and a new menu stack came with "Splash".
    EXPECT_NE(game::MenuManager::Instance(), oldMenus);
    EXPECT_NE(AdsManager::Instance(), oldAds);
    EXPECT_EQ(game.engine.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_FALSE(game.Shown("NoInternet")) << "online again after the restart";
}

TEST(AdsScenario, TheHouseNetworkNeedsNoConnection) {
    AdsGame game(HouseNetwork());
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("MainMenu"); }, 10));
    EXPECT_EQ(game::InternetChecker::Instance(), nullptr);
    game.engine.Service<platform::NetworkReachability>().Force(false);
    game.Run(2);
    EXPECT_FALSE(game.save.log.Contains("Error. Check internet connection!"));
}

}  // namespace
}  // namespace kippo::testing
