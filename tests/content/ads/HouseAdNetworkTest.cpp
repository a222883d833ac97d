/*
 * Checks the life of a house ad: asked for in Initialize, loaded after a delay, shown, then hidden
 * or closed. The network is installed in a real engine, so stepping the session moves its clock.
 * Tests read the state from its answers and from the named objects it puts in the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ads/HouseAdNetwork.hpp"
#include "platform/scene/Engine.hpp"
#include "GameSession.hpp"

namespace kippo::content {
namespace {

namespace AdType = platform::AdType;

class HouseAdNetworkTest : public ::testing::Test {
protected:
    bool Shown(std::string_view name) const { return engine.Find(name) != nullptr; }

    app::GameSession session;
    platform::Engine& engine = session.engine();
    // The engine's network, as the game installs it: its clock drives only that one.
    HouseAdNetwork& house = [this]() -> HouseAdNetwork& {
        // The reference is taken before the pointer is moved away. From Install on the service
        // owns the network, and `house` merely points into it. This member must stay below
        // `engine`, which its initialiser uses.
        auto network = std::make_unique<HouseAdNetwork>(engine);
        HouseAdNetwork& made = *network;
        engine.Service<platform::AdNetworkService>().Install(std::move(network));
        return made;
    }();
};

TEST_F(HouseAdNetworkTest, OnlyTheKindsAskedForLoadAMomentAfterTheStart) {
    EXPECT_FALSE(house.Show(AdType::kInterstitial, "default")) << "not started";
    house.Initialize("key", AdType::kInterstitial | AdType::kBannerView, false);
    // Half the load time is too early; the next step brings the total to 1.5 load times, safely
    // past it.
    session.Step(HouseAdNetwork::kLoadSeconds * 0.5);
    EXPECT_FALSE(house.IsLoaded(AdType::kInterstitial));
    session.Step(HouseAdNetwork::kLoadSeconds);
    EXPECT_TRUE(house.IsLoaded(AdType::kInterstitial));
    EXPECT_TRUE(house.IsLoaded(AdType::kBanner)) << "banners and banner views load as one";
    EXPECT_FALSE(house.IsLoaded(AdType::kRewardedVideo));
    EXPECT_FALSE(house.Show(AdType::kRewardedVideo, "default"));
}

TEST_F(HouseAdNetworkTest, BannersShowOnceEachUntilHidden) {
    house.Initialize("key", AdType::kBannerView | AdType::kMrec, false);
    session.Step(HouseAdNetwork::kLoadSeconds + 0.1);
    struct Case {
        int type;
        const char* object;
    };
    for (Case c : {Case{AdType::kBannerView, "HouseBanner"}, Case{AdType::kMrec, "HouseMrec"}}) {
        EXPECT_TRUE(house.ShowView(platform::AdNetwork::kCentreHorizontally, 648, c.type, "default")) << c.object;
        EXPECT_TRUE(Shown(c.object));
        EXPECT_FALSE(house.ShowView(platform::AdNetwork::kCentreHorizontally, 648, c.type, "default"))
            << c.object << " is on screen already";
        house.Hide(c.type);
        // The hidden object is looked for after a frame, not straight after the call.
        session.Frames(1);
        EXPECT_FALSE(Shown(c.object));
    }
}

TEST_F(HouseAdNetworkTest, AFullScreenAdHoldsBackTheOtherAndTheNextOfItsKind) {
    house.Initialize("key", AdType::kInterstitial | AdType::kRewardedVideo, false);
    session.Step(HouseAdNetwork::kLoadSeconds + 0.1);
    ASSERT_TRUE(house.Show(AdType::kInterstitial, "default"));
    EXPECT_FALSE(house.CanShow(AdType::kRewardedVideo, "default")) << "one full-screen ad at a time";
    house.CloseFullScreen();
    EXPECT_TRUE(Shown("HouseInterstitial")) << "no close before two seconds";
    // Two load times beyond the closing delay would be enough for a next ad to load, had its
    // loading begun when this one was shown. Not being loaded therefore proves that it waits.
    session.Step(HouseAdNetwork::kCloseAfterSeconds + 2 * HouseAdNetwork::kLoadSeconds);
    EXPECT_FALSE(house.IsLoaded(AdType::kInterstitial)) << "the next one waits until this one has gone";
    house.CloseFullScreen();
    session.Frames(1);
    EXPECT_FALSE(Shown("HouseInterstitial"));
    EXPECT_TRUE(house.CanShow(AdType::kRewardedVideo, "default"));
    // The wait for the next interstitial starts with the close, so one load time and a small
    // margin are now enough.
    session.Step(HouseAdNetwork::kLoadSeconds + 0.1);
    EXPECT_TRUE(house.IsLoaded(AdType::kInterstitial));
}

}  // namespace
}  // namespace kippo::content
