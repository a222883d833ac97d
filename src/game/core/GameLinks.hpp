#pragma once

namespace kippo::game {

// Addresses opened for the player. They are build settings (CMake cache variables), so a
// packager points them at the real pages without touching the code.
struct GameLinks {
    static constexpr const char* StorePage = KIPPO_STORE_URL;
    static constexpr const char* MakerPage = KIPPO_MAKER_URL;
    static constexpr const char* PrivacyPolicy = KIPPO_PRIVACY_URL;
};

}  // namespace kippo::game
