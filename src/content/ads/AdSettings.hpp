#pragma once

namespace kippo::content {

// The ads settings of the build (CMake cache variables): which network serves the ads, the key
// it issued for the game, its test mode, and whether every start asks for consent again.
struct AdSettings {
    static constexpr bool kHouseNetwork = KIPPO_AD_NETWORK_HOUSE;
    static constexpr const char* kAppKey = KIPPO_AD_APP_KEY;
    static constexpr bool kTestMode = KIPPO_ADS_TEST_MODE;
    static constexpr bool kConsentEveryStart = KIPPO_ADS_CONSENT_EVERY_START;
};

}  // namespace kippo::content
