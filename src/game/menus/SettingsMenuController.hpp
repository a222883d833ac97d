#pragma once

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// Music and sound switches, the consent to personalised ads, and the links to the game's store page and the maker's page. The
// switches only set the game-state flags, which the sound system follows; they last while the
// game runs, and every start begins with both on.
class SettingsMenuController : public IMenuController {
public:
    void TurnOnMusic();
    void TurnOffMusic();
    void TurnOnSound();
    void TurnOffSound();
    // The store page; unlike the level-complete rate prompt it does not count as rated.
    void RateUs();
    // The maker's web page.
    void Help();
    // Personalised ads, the same choice the first start asked for; the privacy policy beside it.
    void TurnOnPersonalisedAds();
    void TurnOffPersonalisedAds();
    void OpenPrivacy();
    // No games service is wired in.
    void ConnectGooglePlay() {}
    void DisconnectGooglePlay() {}
};

}  // namespace kippo::game
