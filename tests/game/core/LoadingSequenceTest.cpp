/*
 * Checks the timed scene change that GameManager runs, the loading screen's bar and the separate
 * LoadScene component. A clock component that survives the scene change notes when each of the
 * three scene events arrives, while the scene's builder notes when the load happened. The tests
 * compare the gaps between these times in game time, which follows the time scale.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/core/LoadScene.hpp"
#include "game/menus/LoadingScreenController.hpp"
#include "support/GameStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

// Notes the game time of each scene event it hears.
class SceneEventClock : public platform::Component {
public:
    std::vector<std::pair<std::string, double>> heard;
    void OnLoading() { heard.emplace_back("SceneLoading", engine().time().time); }
    void OnLoaded() { heard.emplace_back("SceneLoaded", engine().time().time); }
    void OnInitialize() { heard.emplace_back("Initialize", engine().time().time); }

protected:
    // What is subscribed here has to be taken off in OnDisable with the same object and method,
    // since the bus matches listeners by both.
    void OnEnable() override {
        SubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoading", this, &SceneEventClock::OnLoading);
        SubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &SceneEventClock::OnLoaded);
        SubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &SceneEventClock::OnInitialize);
    }
    void OnDisable() override {
        UnSubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoading", this, &SceneEventClock::OnLoading);
        UnSubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &SceneEventClock::OnLoaded);
        UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &SceneEventClock::OnInitialize);
    }
};

class LoadingSequenceTest : public ::testing::Test {
protected:
    LoadingSequenceTest() {
        menuScene = stage.engine.scenes().Register("MenuScene", [this](platform::Engine& e) {
            e.CreateObject("MenuRoot");
            // The builder runs when the scene is loaded, so this is the moment of the load and not
            // of the registration.
            loadedAt = e.time().time;
        });
        auto& keeper = stage.engine.CreateObject("Clock");
        clock = &keeper.AddComponent<SceneEventClock>();
        // The load drops the objects of the old scene. Without this the clock would go with them
        // and miss the later events.
        stage.engine.DontDestroyOnLoad(keeper);
    }

    // Runs StartGame and returns the times of the three events relative to the call.
    void RunStartGame() {
        stage.session.Frames(1);
        startedAt = stage.engine.time().time;
        GameManager::Instance()->StartGame();
        // The waits add up to about 1.3 s (0.1, 1.0 and 0.2), so 3 s suffice at normal time scale.
        stage.session.Step(3);
    }

    testing::GameStage stage;
    SceneEventClock* clock = nullptr;
    int menuScene = -1;
    // Stays at -1 if the scene is never built, which makes the comparison with the first event's
    // time fail.
    double loadedAt = -1;
    double startedAt = 0;
};

// A wait can end only on a frame, so a measured time may be off by up to one; the tests add 1e-6
// for rounding.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(LoadingSequenceTest, EventsComeInOrderWithTheirWaitsInGameTime) {
    RunStartGame();
    ASSERT_EQ(clock->heard.size(), 3u);
    EXPECT_EQ(clock->heard[0].first, "SceneLoading");
    EXPECT_EQ(clock->heard[1].first, "SceneLoaded");
    EXPECT_EQ(clock->heard[2].first, "Initialize");
    EXPECT_NEAR(clock->heard[0].second - startedAt, 0.1, kFrame + 1e-6);
    // The load finishes at the end of the frame that started it; "ata2" is noticed a frame later.
    EXPECT_GE(loadedAt, clock->heard[0].second);
    EXPECT_NEAR(clock->heard[1].second - loadedAt, 1.0, kFrame + 1e-6);
    EXPECT_NEAR(clock->heard[2].second - clock->heard[1].second, 0.2, kFrame + 1e-6);
    EXPECT_EQ(stage.engine.activeScene().name, "MenuScene");
    // Count goes by whole lines: "ata2" contains "ata" as well but must not add to this number.
    EXPECT_EQ(stage.log.Count("ata"), 1);
    EXPECT_EQ(stage.log.Count("ata2"), 1);
    ASSERT_TRUE(GameManager::Instance()->OperationAsync);
    EXPECT_TRUE(GameManager::Instance()->OperationAsync->isDone);
}

TEST_F(LoadingSequenceTest, WaitsStretchWithTheTimeScale) {
    stage.engine.time().timeScale = 0.5;
    RunStartGame();
    // Game time runs at half speed here, so the sequence needs about 2.6 s of unscaled time. The
    // longer run also lets the two clocks drift apart: a gap of over 2 s takes more than 4 s
    // unscaled.
    stage.session.Step(3);
    ASSERT_EQ(clock->heard.size(), 3u);
    EXPECT_NEAR(clock->heard[2].second - clock->heard[1].second, 0.2, kFrame + 1e-6) << "game time, not real time";
    EXPECT_GT(stage.engine.time().unscaledTime - stage.engine.time().time, 2.0);
}

TEST_F(LoadingSequenceTest, LoaderLinesAreWrittenEvenOutsideDevelopmentBuilds) {
    // The same flag silences the bus errors, but the loader's own lines do not depend on it.
    GameManager::Instance()->gameSettings.isDevelopmentBuild = false;
    RunStartGame();
    EXPECT_EQ(stage.log.Count("ata"), 1);
    EXPECT_EQ(stage.log.Count("ata2"), 1);
}

TEST_F(LoadingSequenceTest, TheCallbackRunsLastAndAnUnknownSceneLoadsNothing) {
    testing::ExpectLogError("no scene named \"NoSuchScene\"");
    bool called = false;
    double calledAt = 0;
    auto* manager = GameManager::Instance();
    // The routine outlives this statement and its callback writes to locals by reference, so the
    // stepping has to happen within this test.
    manager->StartRoutine(manager->LoadScene("NoSuchScene", [&] {
        called = true;
        calledAt = stage.engine.time().time;
    }));
    stage.session.Step(2);
    EXPECT_TRUE(called);
    // A failed load does not cut the sequence short: the three events and the callback still come,
    // and only the operation's failed flag tells the difference.
    ASSERT_EQ(clock->heard.size(), 3u);
    EXPECT_GE(calledAt, clock->heard[2].second);
    EXPECT_TRUE(manager->OperationAsync->failed);
    EXPECT_TRUE(stage.log.Contains("no scene named \"NoSuchScene\""));
}

TEST_F(LoadingSequenceTest, LoadingScreenBarFollowsTheLoadProgress) {
    auto& screen = stage.engine.CreateObject("Loading");
    stage.engine.DontDestroyOnLoad(screen);  // the menus live on the persistent menu stack
    auto& bar = screen.AddComponent<platform::ProgressBar>();
    auto& controller = screen.AddComponent<LoadingScreenController>();
    controller.bar = &bar;
    // Any value other than 0 would do; it makes the reset visible.
    bar.SetValue(0.7f);
    // Switching off and on enables the controller again now that it has its bar.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(bar.value(), 0.0f) << "enabling resets the bar";
    RunStartGame();
    EXPECT_GT(bar.value(), 0.9f);
    EXPECT_LE(bar.value(), 1.0f);
}

TEST(LoadSceneComponentTest, LoadsItsSceneAfterItsDelayWithoutTheSequence) {
    testing::GameStage stage;
    stage.engine.scenes().Register("Target", [](platform::Engine& e) { e.CreateObject("TargetRoot"); });
    // Scene name and delay are set in the same batch as the component is added, before its delay
    // starts to run.
    stage.engine.BuildBatch([&] {
        auto& loader = stage.engine.CreateObject("Loader").AddComponent<LoadScene>();
        loader.SceneName = "Target";
        loader.Delay = 0.5f;
    });
    // 0.45 s is just short of the delay of 0.5 s; the further 0.1 s makes 0.55 s and passes it.
    stage.session.Step(0.45);
    EXPECT_EQ(stage.engine.Find("TargetRoot"), nullptr);
    stage.session.Step(0.1);
    EXPECT_NE(stage.engine.Find("TargetRoot"), nullptr);
    // The loader's line is absent, which shows that this component does not go through the
    // GameManager's sequence.
    EXPECT_FALSE(stage.log.Contains("ata"));
}

}  // namespace
}  // namespace kippo::game
