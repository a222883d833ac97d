#include "content/SaveProblemNotice.hpp"
#include "content/Scenes.hpp"
#include "content/ads/AdScreens.hpp"
#include "content/ads/AdSettings.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/core/GameLinks.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

// The first scene brings the ads glue, which asks for consent on a first start when the run
// wants that, starts the ad network and hands over to "Splash".
void BuildFirstScene(platform::Engine& engine) {
    auto& ads = engine.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    ads.isTesting = AdSettings::kTestMode;
    ads.takeConcentEveryTime = AdSettings::kConsentEveryStart;
    ads.PrivacyPolicy = game::GameLinks::PrivacyPolicy;
    ads.appKey = AdSettings::kAppKey;
    ads.consentScreen = &BuildConsentScreen(engine, ads);
    BuildSaveProblemNotice(engine);
}

}  // namespace kippo::content
