/*
 * Runs the game's ads glue, AdsManager, against a scripted ad network in a headless session and
 * checks what reaches the network, the settings store, the log and the game's callback. A test
 * builds an AdsStage, puts settings or a consent policy in place, and only then calls Start,
 * because the glue reads them while the first scene comes up. After that the test plays the
 * network's part through the scripted network, or calls the glue directly, and compares the
 * recorded calls in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.hpp"
#include "game/ads/ConsentPolicy.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/device/SettingsStore.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "GameSession.hpp"
#include "support/LogErrors.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using platform::ScriptedAdNetwork;
namespace AdType = platform::AdType;

// The first scene as the game has it: the ads glue over a scripted network, with "Splash" a
// stand-in to go to, in a fresh data folder.
class AdsStage {
public:
    // The configure function is kept and runs when the "Start" scene is built, not here, so
    // settings stored between construction and Start are in place before the glue exists. It runs
    // again on a reload of that scene.
    explicit AdsStage(std::function<void(AdsManager&)> configure = {}) : configure_(std::move(configure)) {
        auto network = std::make_unique<ScriptedAdNetwork>();
        // The plain pointer is taken before the move, since ownership passes to the service. It
        // serves only to script the network and read its calls.
        ads = network.get();
        engine.Service<platform::AdNetworkService>().Install(std::move(network));
        // This scene has to be registered first, because Start and the restart test load it by
        // index 0. The lambda holds this stage's address, so the stage must stay where it was
        // built.
        engine.scenes().Register("Start", [this](platform::Engine& e) {
            auto& glue = e.CreateObject("AdsManager").AddComponent<AdsManager>();
            // The key is set before configure_ runs, so that a test can clear it again.
            glue.appKey = "house-key";
            if (configure_) configure_(glue);
        });
        engine.scenes().Register("Splash", [](platform::Engine&) {});
    }
    // Without a consent question, this one frame is enough to start the network and reach
    // "Splash". With one, the game is still in "Start" afterwards.
    void Start() {
        engine.LoadSceneImmediately(0);
        session.Frames(1);
    }
    // Usable only after Start, which creates the instance this dereferences.
    AdsManager& glue() { return *AdsManager::Instance(); }
    platform::SettingsStore& store() { return engine.Service<platform::SettingsStore>(); }
    bool Logged(const std::string& line) const { return save.log.Contains(line); }

    // The order of the members matters: the sandbox is built before the session and destroyed
    // after it, and engine is bound to the session above it.
    testing::SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    ScriptedAdNetwork* ads = nullptr;

private:
    std::function<void(AdsManager&)> configure_;
};

// A stored answer of 1 with firstTime at 0 stands for a returning player who agreed, so the game
// goes straight through to "Splash".
TEST(AdsManagerStart, InitialisesTheNetworkInOrderWithTheStoredConsentAndLoadsSplash) {
    AdsStage stage;
    stage.store().SetInt("GDPR", 1);
    stage.store().SetInt("firstTime", 0);
    stage.Start();
    EXPECT_EQ(stage.engine.activeScene().name, "Splash");
    EXPECT_EQ(stage.glue().GDPR, 1);
    EXPECT_EQ(stage.glue().firstTime, 0);
    // The whole list is compared, so a missing, extra or swapped call fails. The stored consent
    // shows in two places: the child-directed flag is its opposite, and it is the last word of the
    // Initialize line.
    const std::vector<std::string> expected{
        "RequestAndroidPermissions",
        "SetTesting true",
        "DisableLocationPermissionCheck",
        "DisableWriteExternalStoragePermissionCheck",
        "SetSmartBanners true",
        "SetBannerAnimation false",
        "SetTabletBanners false",
        "SetBannerBackground false",
        "SetChildDirectedTreatment false",
        "Initialize house-key " +
            std::to_string(AdType::kInterstitial | AdType::kBannerView | AdType::kRewardedVideo | AdType::kMrec) +
            " consent true",
    };
    EXPECT_EQ(stage.ads->calls, expected);
    // The two permissions get different results, so a mix-up between them would show in the log.
    stage.ads->AnswerPermissions(0, 1);
    EXPECT_TRUE(stage.Logged("WRITE_EXTERNAL_STORAGE permission granted"));
    EXPECT_TRUE(stage.Logged("ACCESS_COARSE_LOCATION permission grant refused"));
}

TEST(AdsManagerStart, AskingForConsentEveryTimeStartsEveryRunWithoutIt) {
    AdsStage stage([](AdsManager& glue) { glue.takeConcentEveryTime = true; });
    stage.store().SetInt("GDPR", 1);
    stage.store().SetInt("firstTime", 0);
    stage.Start();
    EXPECT_EQ(stage.glue().GDPR, 0);
    EXPECT_EQ(stage.glue().firstTime, 1);
    EXPECT_FALSE(stage.store().HasKey("GDPR"));
    EXPECT_FALSE(stage.ads->consent());
    // Index 8 is the child-directed call in the order listed in the test above. It reads true here
    // because consent is 0, where a stored 1 gave false.
    EXPECT_EQ(stage.ads->calls[8], "SetChildDirectedTreatment true");

    // The first scene again, as a restart loads it: the copy goes, the instance stays.
    AdsManager* first = &stage.glue();
    // The first start already erased this key. Putting it back makes the second erasure visible,
    // otherwise the check below would hold without the copy doing anything.
    stage.store().SetInt("GDPR", 1);
    stage.engine.LoadScene(0);
    stage.session.Frames(3);
    EXPECT_EQ(&stage.glue(), first);
    EXPECT_FALSE(stage.store().HasKey("GDPR")) << "the copy erased the keys before it went";
    EXPECT_EQ(std::count(stage.ads->calls.begin(), stage.ads->calls.end(), "RequestAndroidPermissions"), 1);
}

// The missing key stops only the ads: the network stays uninitialised and showing an ad answers
// false, yet the scene change to "Splash" still takes place.
TEST(AdsManagerStart, WithoutAnApplicationKeyTheGameGoesOnWithoutAds) {
    testing::ExpectLogError("ads: no application key is set");
    AdsStage stage([](AdsManager& glue) { glue.appKey.clear(); });
    stage.Start();
    EXPECT_FALSE(stage.ads->IsInitialized());
    EXPECT_TRUE(stage.Logged("ads: no application key is set, so the ad network is not started"));
    EXPECT_EQ(stage.engine.activeScene().name, "Splash");
    EXPECT_FALSE(stage.glue().ShowInterstatial());
}

// Each answer gets its own stage, so nothing stored by the first pass reaches the second. Nothing
// is stored under firstTime beforehand, which makes this a first start.
TEST(AdsManagerConsent, AFirstStartAsksAndTheAnswerIsStoredBeforeTheNetworkStarts) {
    for (bool agree : {true, false}) {
        AdsStage stage([](AdsManager& glue) {
            auto& question = glue.engine().CreateObject("ConsentScreen");
            // Hidden to begin with, so that an active screen after Start can only be the glue's
            // doing.
            question.SetActive(false);
            glue.consentScreen = &question;
        });
        stage.engine.Service<ConsentPolicy>().askPlayer = true;
        stage.Start();
        ASSERT_TRUE(stage.glue().consentScreen->activeSelf());
        EXPECT_FALSE(stage.ads->IsInitialized()) << "no network before the answer";
        EXPECT_EQ(stage.engine.activeScene().name, "Start");
        stage.glue().AnswerConsent(agree);
        // The second tap contradicts the first. If it counted, the stored value and the network's
        // consent would be reversed, and "SetTesting true" would appear twice if it started the
        // network again.
        stage.glue().AnswerConsent(!agree);  // a second tap in the same frame
        stage.session.Frames(1);
        // The default of -1 tells a stored refusal, 0, from a key that was never written.
        EXPECT_EQ(stage.store().GetInt("GDPR", -1), agree ? 1 : 0);
        EXPECT_EQ(stage.store().GetInt("firstTime", -1), 0);
        EXPECT_EQ(stage.ads->consent(), agree);
        EXPECT_EQ(std::count(stage.ads->calls.begin(), stage.ads->calls.end(), "SetTesting true"), 1);
        EXPECT_EQ(stage.engine.activeScene().name, "Splash");

        // A later change is stored as well, but a running network hears of it through
        // UpdateConsent as the newest call, not through a second start.
        stage.glue().ChangeConsent(!agree);
        EXPECT_EQ(stage.store().GetInt("GDPR", -1), agree ? 0 : 1);
        EXPECT_EQ(stage.ads->calls.back(), std::string("UpdateConsent ") + (agree ? "false" : "true"));
    }
}

// The policy still asks for the question, but firstTime is stored as 0. The network being up
// without any AnswerConsent call shows that the question was passed over.
TEST(AdsManagerConsent, AnAnsweredQuestionIsNotAskedAgain) {
    AdsStage stage([](AdsManager& glue) { glue.consentScreen = &glue.engine().CreateObject("ConsentScreen"); });
    stage.engine.Service<ConsentPolicy>().askPlayer = true;
    stage.store().SetInt("firstTime", 0);
    stage.Start();
    EXPECT_TRUE(stage.ads->IsInitialized());
}

TEST(AdsManagerInterstitial, ShowsOnlyALoadedAdAndNeverOneOverAnother) {
    AdsStage stage;
    stage.Start();
    AdsManager& glue = stage.glue();
    EXPECT_FALSE(glue.ShowInterstatial()) << "nothing loaded yet";
    // The line belongs to the attempt, so it is there once although the call returned false.
    EXPECT_EQ(stage.save.log.Count("ad shown"), 1);
    stage.ads->Load(AdType::kInterstitial);
    EXPECT_TRUE(glue.ShowInterstatial());
    EXPECT_TRUE(stage.Logged("Interstitial shown"));
    // A second ad is made ready while the first is on screen, so the refusal below comes from the
    // open ad and not from a lack of one. The same ad serves the last call, after the close.
    stage.ads->Load(AdType::kInterstitial);
    EXPECT_FALSE(glue.ShowInterstatial()) << "one is on screen";
    EXPECT_FALSE(glue.isRewardedVideoAvailable());
    stage.ads->Close(AdType::kInterstitial);
    EXPECT_TRUE(stage.Logged("Interstitial closed"));
    EXPECT_TRUE(glue.ShowInterstatial());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The results are compared as an exact sequence.
struct RewardCase {
    const char* name;
    std::function<void(ScriptedAdNetwork&)> play;  // what happens once the video is on screen
    std::vector<bool> results;                     // what the game's callback hears
};

class AdsManagerRewarded : public ::testing::TestWithParam<RewardCase> {};

TEST_P(AdsManagerRewarded, TheCallbackHearsTheResultAndARewardComesAtMostOnce) {
    AdsStage stage;
    stage.Start();
    stage.ads->Load(AdType::kRewardedVideo);
    std::vector<bool> heard;
    // The video has to be requested before play runs, because this call hands over the callback
    // that the scripted events then reach.
    stage.glue().showRewardedVideo([&heard](bool finished) { heard.push_back(finished); });
    EXPECT_TRUE(stage.Logged("Predicted eCPM for Rewarded Video: 1.5"));
    EXPECT_TRUE(stage.Logged("Reward currency: gems, amount: 3"));
    GetParam().play(*stage.ads);
    EXPECT_EQ(heard, GetParam().results);
    EXPECT_TRUE(stage.glue().rewardedVideoAction) << "the callback stays set";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, AdsManagerRewarded,
    ::testing::Values(RewardCase{"WatchedToTheEnd",
                                 [](ScriptedAdNetwork& n) {
                                     // The finish and the finished close both report the same
                                     // reward, but the callback may hear only one true.
                                     n.Finish();
                                     n.Close(AdType::kRewardedVideo, true);
                                 },
                                 {true}},
                      RewardCase{
                          "Skipped", [](ScriptedAdNetwork& n) { n.Close(AdType::kRewardedVideo, false); }, {false}},
                      RewardCase{"ClickedThenClosed",
                                 [](ScriptedAdNetwork& n) {
                                     // A click is heard as false at once, yet it does not use up
                                     // the reward: the finished close after it still gives true.
                                     n.Click(AdType::kRewardedVideo);
                                     n.Close(AdType::kRewardedVideo, true);
                                 },
                                 {false, true}},
                      RewardCase{"ClosedTwice",
                                 [](ScriptedAdNetwork& n) {
                                     // The second close must add nothing, or one video would pay
                                     // twice.
                                     n.Close(AdType::kRewardedVideo, true);
                                     n.Close(AdType::kRewardedVideo, true);
                                 },
                                 {true}}),
    [](const auto& info) { return std::string(info.param.name); });

// No video is loaded and no frame runs between request and check, so the false must come from
// within the call itself. No Show may reach the network either.
TEST(AdsManagerRewardedUnavailable, TheCallbackHearsNoAtOnce) {
    AdsStage stage;
    stage.Start();
    std::vector<bool> heard;
    EXPECT_FALSE(stage.glue().isRewardedVideoAvailable());
    stage.glue().showRewardedVideo([&heard](bool finished) { heard.push_back(finished); });
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(std::count(stage.ads->calls.begin(), stage.ads->calls.end(), "Show 8 default"), 0);
}

TEST(AdsManagerViews, BannerViewsSitAtTheBottomTenthRoundedDown) {
    struct Case {
        int height;
        int y;
    };
    // It is the tenth that is rounded down, not the position: 725 gives 725 - 72 = 653, where nine
    // tenths rounded down would be 652. Likewise 1079 - 107 = 972.
    for (Case c : {Case{720, 648}, Case{725, 653}, Case{1079, 972}}) {
        AdsStage stage;
        stage.Start();
        // The size changes after the start, so the position has to come from the screen height at
        // the time of the call.
        stage.engine.Service<platform::Screen>().SetSize({1280, c.height});
        stage.glue().showBannerView();
        EXPECT_EQ(stage.ads->calls.back(), "ShowView -1 " + std::to_string(c.y) + " 4 default") << c.height;
        stage.glue().showMrecView();
        EXPECT_EQ(stage.ads->calls.back(), "ShowView -1 " + std::to_string(c.y) + " 16 default") << c.height;
    }
}

TEST(AdsManagerListener, EveryCallbackWritesItsLine) {
    AdsStage stage;
    stage.Start();
    AdsManager& glue = stage.glue();
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // These call the listener directly, without the network. No video was requested, so the
    // rewarded ones also run without a callback from this test.
    const Case cases[] = {
        {[&] { glue.OnBannerLoaded(50, false); }, "banner loaded"},
        {[&] { glue.OnBannerFailedToLoad(); }, "banner failed"},
        {[&] { glue.OnBannerShown(); }, "banner opened"},
        {[&] { glue.OnBannerClicked(); }, "banner clicked"},
        {[&] { glue.OnBannerExpired(); }, "banner expired"},
        {[&] { glue.OnMrecLoaded(false); }, "mrec loaded"},
        {[&] { glue.OnMrecFailedToLoad(); }, "mrec failed"},
        {[&] { glue.OnMrecShown(); }, "mrec opened"},
        {[&] { glue.OnMrecClicked(); }, "mrec clicked"},
        {[&] { glue.OnMrecExpired(); }, "mrec expired"},
        {[&] { glue.OnInterstitialLoaded(false); }, "Interstitial loaded"},
        {[&] { glue.OnInterstitialFailedToLoad(); }, "Interstitial failed to load"},
        {[&] { glue.OnInterstitialShowFailed(); }, "Interstitial show failed"},
        {[&] { glue.OnInterstitialClicked(); }, "Interstitial clicked"},
        {[&] { glue.OnInterstitialExpired(); }, "Interstitial expired"},
        {[&] { glue.OnRewardedVideoLoaded(false); }, "Rewarded video loaded"},
        {[&] { glue.OnRewardedVideoFailedToLoad(); }, "Rewarded video failed to load"},
        {[&] { glue.OnRewardedVideoShowFailed(); }, "Rewarded video show failed"},
        {[&] { glue.OnRewardedVideoShown(); }, "Rewarded video shown"},
        {[&] { glue.OnRewardedVideoExpired(); }, "Rewarded video expired"},
        {[&] { glue.OnRewardedVideoClicked(); }, "Rewarded video clicked"},
        {[&] { glue.OnRewardedVideoClosed(false); }, "Rewarded video closed"},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count below mean exactly one line from this one call.
        stage.save.log.Clear();
        c.call();
        EXPECT_TRUE(stage.Logged(c.line)) << c.line;
        EXPECT_EQ(stage.save.log.lines().size(), 1u) << c.line;
    }
    stage.save.log.Clear();
    glue.OnRewardedVideoFinished(3, "gems");
    EXPECT_TRUE(stage.save.log.lines().empty()) << "a finished video writes nothing";
}

}  // namespace
}  // namespace kippo::game
