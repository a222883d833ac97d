/*
 * Passes each settings choice on to its owner: music and sound become flags in DataCentre, the two
 * page links go through the popup presenter, and consent and the privacy policy go to the ads
 * manager.
 */
#include "game/menus/SettingsMenuController.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/core/GameLinks.hpp"
#include "game/menus/PopupPresenter.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

void SettingsMenuController::TurnOnMusic() {
    DataCentre::MusicOn = true;
}

void SettingsMenuController::TurnOffMusic() {
    DataCentre::MusicOn = false;
}

void SettingsMenuController::TurnOnSound() {
    DataCentre::SoundOn = true;
}

void SettingsMenuController::TurnOffSound() {
    DataCentre::SoundOn = false;
}

void SettingsMenuController::RateUs() {
    // Before the menu stack exists there is no presenter, and the tap does nothing.
    if (PopupMenuController* popups = CurrentPopups()) popups->GoToUrl(GameLinks::StorePage);
}

void SettingsMenuController::Help() {
    if (PopupMenuController* popups = CurrentPopups()) popups->GoToUrl(GameLinks::MakerPage);
}

void SettingsMenuController::TurnOnPersonalisedAds() {
    // With no ads manager the choice is dropped; it is not kept here to be applied later.
    if (AdsManager* ads = AdsManager::Instance()) ads->ChangeConsent(true);
}

void SettingsMenuController::TurnOffPersonalisedAds() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ChangeConsent(false);
}

void SettingsMenuController::OpenPrivacy() {
    if (AdsManager* ads = AdsManager::Instance()) ads->OpenPrivacy();
}

}  // namespace kippo::game
