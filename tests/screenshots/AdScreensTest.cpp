/*
 * Runs the game inside the test process, taps through the screens around ads, consent and a lost
 * connection, and photographs them. Every test begins with Start, which settles the ad network and
 * the consent question before the first scene loads. After that the session moves the game
 * forward, by a fixed time or until a named object is showing, and a tap or check confirms the
 * screen before the test goes on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameSession.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/ads/ConsentPolicy.hpp"
#include "game/core/GameManager.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/scene/Engine.hpp"
#include "support/Photograph.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

// The ads' own screens as a new player meets them, photographed into the build folder's
// "screenshots" (tests/screenshots/take.sh takes these with the level's screens).
class AdScreens : public ::testing::Test {
protected:
    // The game from its first scene, over the network `install` puts in, asking a player for
    // consent when `ask`.
    void Start(const std::function<void(platform::Engine&)>& install = {}, bool ask = false) {
        // Order matters: the services are changed after the game is registered and before the
        // first scene loads, so that scene already starts with them.
        session.RegisterGame();
        if (install) install(engine);
        engine.Service<game::ConsentPolicy>().askPlayer = ask;
        engine.LoadSceneImmediately(0);
        session.Frame();
    }
    bool Shown(std::string_view name) {
        // A missing object counts as not shown, so WaitFor can poll for a screen that does not
        // exist yet.
        platform::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    bool WaitFor(std::string_view name, double seconds) {
        return session.RunUntil([&] { return Shown(name); }, seconds);
    }

    // Declared before the session, so the sandbox is in place before the session is built and
    // outlives it. The engine reference comes last because it is taken from the session.
    testing::SaveSandbox save;  // a new player
    app::GameSession session;
    platform::Engine& engine = session.engine();
};

TEST_F(AdScreens, TheFirstStartAsksForConsentAndTheAnswerLeadsIntoTheGame) {
    Start({}, true);
    ASSERT_TRUE(Shown("ConsentScreen"));
    testing::Photograph(session, "consent.png");
    ASSERT_TRUE(session.TapWhenShown("Consent/Decline"));
    EXPECT_TRUE(WaitFor("MainMenu", 10));
}

TEST_F(AdScreens, TheFreeGemsVideoCountsDown) {
    Start([](platform::Engine& e) {
        e.Service<platform::AdNetworkService>().Install(std::make_unique<HouseAdNetwork>(e));
    });
    ASSERT_TRUE(session.TapWhenShown("MainMenu/Balls"));
    ASSERT_TRUE(session.TapWhenShown("Balls/FreeGems"));
    session.Step(0.5);
    testing::Photograph(session, "free-gems.png");
    ASSERT_TRUE(session.TapWhenShown("FreeGems/WatchVideo"));
    // Long enough into the video for the countdown to have moved on before the picture is taken.
    session.Step(2.2);
    testing::Photograph(session, "rewarded-video.png");
}

TEST_F(AdScreens, TheSettingsOfferTheConsentWithThePrivacyPolicy) {
    Start();
    ASSERT_TRUE(session.TapWhenShown("MainMenu/Settings"));
    session.Step(0.5);
    testing::Photograph(session, "settings.png");
}

TEST_F(AdScreens, ALostConnectionShowsTheRestartPanel) {
    Start([](platform::Engine& e) {
        auto network = std::make_unique<platform::ScriptedAdNetwork>();
        // Makes the scripted network one that depends on the connection, which the test then cuts.
        network->needsConnection = true;
        e.Service<platform::AdNetworkService>().Install(std::move(network));
    });
    // The connection is cut only once the main menu is up, so the panel appears over a running
    // game and not during loading.
    ASSERT_TRUE(WaitFor("MainMenu", 10));
    engine.Service<platform::NetworkReachability>().Force(false);
    ASSERT_TRUE(WaitFor("NoInternet", 1));
    session.Step(0.2);
    testing::Photograph(session, "no-connection.png");
}

}  // namespace
}  // namespace kippo::content
