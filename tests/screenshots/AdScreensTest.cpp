#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/ads/ConsentPolicy.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/scene/Engine.hpp"
#include "support/GameSession.hpp"
#include "support/Photograph.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

using testing::GameSession;

// The ads' own screens as a new player meets them, photographed into the build folder's
// "screenshots" (tests/screenshots/take.sh takes these with the level's screens).
class AdScreens : public ::testing::Test {
protected:
    // The game, over `network` when given, asking a player for consent when `ask`.
    GameSession& Start(std::unique_ptr<platform::AdNetwork> network = nullptr, bool ask = false) {
        game.emplace([&](platform::Engine& engine) {
            if (network) engine.Service<platform::AdNetworkService>().Install(std::move(network));
            engine.Service<game::ConsentPolicy>().askPlayer = ask;
        });
        return *game;
    }

    testing::SaveSandbox save;  // a new player
    std::optional<testing::GameSession> game;
};

TEST_F(AdScreens, TheFirstStartAsksForConsentAndTheAnswerLeadsIntoTheGame) {
    auto& session = Start(nullptr, true);
    ASSERT_TRUE(session.Shown("ConsentScreen"));
    testing::Photograph(session.engine, "consent.png");
    ASSERT_TRUE(session.Tap("Consent/Decline"));
    EXPECT_TRUE(session.RunUntil([&] { return session.Shown("MainMenu"); }, 10));
}

TEST_F(AdScreens, TheFreeGemsVideoCountsDown) {
    GameSession* session = &game.emplace([](platform::Engine& engine) {
        engine.Service<platform::AdNetworkService>().Install(std::make_unique<HouseAdNetwork>(engine));
    });
    ASSERT_TRUE(session->Tap("MainMenu/Balls"));
    ASSERT_TRUE(session->Tap("Balls/FreeGems"));
    session->Run(0.5);
    testing::Photograph(session->engine, "free-gems.png");
    ASSERT_TRUE(session->Tap("FreeGems/WatchVideo"));
    session->Run(2.2);
    testing::Photograph(session->engine, "rewarded-video.png");
}

TEST_F(AdScreens, TheSettingsOfferTheConsentWithThePrivacyPolicy) {
    auto& session = Start();
    ASSERT_TRUE(session.Tap("MainMenu/Settings"));
    session.Run(0.5);
    testing::Photograph(session.engine, "settings.png");
}

TEST_F(AdScreens, ALostConnectionShowsTheRestartPanel) {
    auto network = std::make_unique<platform::ScriptedAdNetwork>();
    network->needsConnection = true;
    auto& session = Start(std::move(network));
    ASSERT_TRUE(session.RunUntil([&] { return session.Shown("MainMenu"); }, 10));
    session.engine.Service<platform::NetworkReachability>().Force(false);
    ASSERT_TRUE(session.RunUntil([&] { return session.Shown("NoInternet"); }, 1));
    session.Run(0.2);
    testing::Photograph(session.engine, "no-connection.png");
}

}  // namespace
}  // namespace kippo::content
