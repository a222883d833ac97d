#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "game/ads/ConsentPolicy.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/device/ScriptedAdNetwork.hpp"
#include "platform/input/Controls.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Stepper.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::content {
namespace {

namespace fs = std::filesystem;

// The ads' own screens as a new player meets them, photographed into the build folder's
// "screenshots" (tests/screenshots/take.sh takes these with the level's screens).
class AdScreens : public ::testing::Test {
protected:
    AdScreens() : stepper(engine) {
        RegisterGameContent(engine);
        fs::create_directories(folder);
    }
    void Start() { engine.LoadSceneImmediately(0); }
    bool Shown(std::string_view name) const {
        platform::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
    bool Tap(const char* control) {
        auto& controls = engine.Service<platform::Controls>();
        bool pressed =
            stepper.StepUntil([&] { return controls.Set(control, true) == platform::Controls::Result::Done; }, 10);
        stepper.Frames(1);
        controls.Set(control, false);
        stepper.Frames(1);
        return pressed;
    }
    void Photograph(const std::string& name) {
        std::string path = (folder / name).string();
        fs::remove(path);
        ASSERT_TRUE(engine.Service<platform::Renderer>().RequestScreenshot(path));
        engine.StepFrame(platform::Stepper::kFrame, true);
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << path;
        SDL_FreeSurface(png);
    }

    testing::SaveSandbox save;  // a new player
    platform::Engine engine;
    platform::Stepper stepper;
    fs::path folder = fs::path(KIPPO_BINARY).parent_path() / "screenshots";
};

TEST_F(AdScreens, TheFirstStartAsksForConsentAndTheAnswerLeadsIntoTheGame) {
    engine.Service<game::ConsentPolicy>().askPlayer = true;
    Start();
    stepper.Frames(2);
    ASSERT_TRUE(Shown("ConsentScreen"));
    Photograph("consent.png");
    ASSERT_TRUE(Tap("Consent/Decline"));
    EXPECT_TRUE(stepper.StepUntil([&] { return Shown("MainMenu"); }, 10));
}

TEST_F(AdScreens, TheFreeGemsVideoCountsDown) {
    engine.Service<platform::AdNetworkService>().Install(std::make_unique<HouseAdNetwork>(engine));
    Start();
    ASSERT_TRUE(Tap("MainMenu/Balls"));
    ASSERT_TRUE(Tap("Balls/FreeGems"));
    stepper.Step(0.5);
    Photograph("free-gems.png");
    ASSERT_TRUE(Tap("FreeGems/WatchVideo"));
    stepper.Step(2.2);
    Photograph("rewarded-video.png");
}

TEST_F(AdScreens, TheSettingsOfferTheConsentWithThePrivacyPolicy) {
    Start();
    ASSERT_TRUE(Tap("MainMenu/Settings"));
    stepper.Step(0.5);
    Photograph("settings.png");
}

TEST_F(AdScreens, ALostConnectionShowsTheRestartPanel) {
    auto network = std::make_unique<platform::ScriptedAdNetwork>();
    network->needsConnection = true;
    engine.Service<platform::AdNetworkService>().Install(std::move(network));
    Start();
    ASSERT_TRUE(stepper.StepUntil([&] { return Shown("MainMenu"); }, 10));
    engine.Service<platform::NetworkReachability>().Force(false);
    ASSERT_TRUE(stepper.StepUntil([&] { return Shown("NoInternet"); }, 1));
    stepper.Step(0.2);
    Photograph("no-connection.png");
}

}  // namespace
}  // namespace kippo::content
