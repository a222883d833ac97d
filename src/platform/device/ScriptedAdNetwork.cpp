/*
 * Plays an ad network in memory: the driver's calls set bits in the loaded and showing masks and
 * report to the listener of that kind, while the game's calls are written down as text. An ad goes
 * from loaded to showing when the game shows it, and leaves the showing mask when it is closed or
 * hidden. Listeners are plain pointers that are not owned, so each must stay alive while it is
 * set; a null one is skipped.
 */
#include "platform/device/ScriptedAdNetwork.hpp"

namespace kippo::platform {
namespace {

std::string Flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void ScriptedAdNetwork::Load(int adType) {
    // The bit is set before the listener is told, so a listener that asks IsLoaded from inside its
    // callback already gets true.
    loaded_ |= adType;
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialLoaded(false);
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoLoaded(false);
    if ((adType == AdType::kBanner || adType == AdType::kBannerView) && banner_) banner_->OnBannerLoaded(50, false);
    if (adType == AdType::kMrec && mrec_) mrec_->OnMrecLoaded(false);
}

// Drops an ad that was loaded earlier too, so after Load and then FailToLoad of one kind, IsLoaded
// is false.
void ScriptedAdNetwork::FailToLoad(int adType) {
    loaded_ &= ~adType;
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialFailedToLoad();
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoFailedToLoad();
    if ((adType == AdType::kBanner || adType == AdType::kBannerView) && banner_) banner_->OnBannerFailedToLoad();
    if (adType == AdType::kMrec && mrec_) mrec_->OnMrecFailedToLoad();
}

// Reports only; neither mask changes, and nothing checks that the ad is showing.
void ScriptedAdNetwork::Click(int adType) {
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialClicked();
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoClicked();
    if ((adType == AdType::kBanner || adType == AdType::kBannerView) && banner_) banner_->OnBannerClicked();
    if (adType == AdType::kMrec && mrec_) mrec_->OnMrecClicked();
}

// Banners and MRECs have no closed callback here, so for them only the showing bit is cleared.
void ScriptedAdNetwork::Close(int adType, bool finished) {
    showing_ &= ~adType;
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialClosed();
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoClosed(finished);
}

// Hands over the amount and name held in `reward` at this moment, so a test changes them
// beforehand. The video still counts as showing until Close, whose `finished` flag is passed
// separately and is not derived from this call.
void ScriptedAdNetwork::Finish() {
    if (rewarded_) rewarded_->OnRewardedVideoFinished(reward.amount, reward.name);
}

// Touches only the loaded mask: an ad already on screen stays showing.
void ScriptedAdNetwork::Expire(int adType) {
    loaded_ &= ~adType;
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialExpired();
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoExpired();
    if ((adType == AdType::kBanner || adType == AdType::kBannerView) && banner_) banner_->OnBannerExpired();
    if (adType == AdType::kMrec && mrec_) mrec_->OnMrecExpired();
}

void ScriptedAdNetwork::AnswerPermissions(int writeStorage, int coarseLocation) {
    // Without an earlier RequestAndroidPermissions there is nobody to answer. The listener is kept
    // afterwards, so a test can answer the same request again.
    if (!permissions_) return;
    permissions_->WriteExternalStorageResponse(writeStorage);
    permissions_->AccessCoarseLocationResponse(coarseLocation);
}

void ScriptedAdNetwork::SetTesting(bool testing) {
    Note("SetTesting " + Flag(testing));
}
void ScriptedAdNetwork::DisableLocationPermissionCheck() {
    Note("DisableLocationPermissionCheck");
}
void ScriptedAdNetwork::DisableWriteExternalStoragePermissionCheck() {
    Note("DisableWriteExternalStoragePermissionCheck");
}
void ScriptedAdNetwork::SetSmartBanners(bool on) {
    Note("SetSmartBanners " + Flag(on));
}
void ScriptedAdNetwork::SetBannerAnimation(bool on) {
    Note("SetBannerAnimation " + Flag(on));
}
void ScriptedAdNetwork::SetTabletBanners(bool on) {
    Note("SetTabletBanners " + Flag(on));
}
void ScriptedAdNetwork::SetBannerBackground(bool on) {
    Note("SetBannerBackground " + Flag(on));
}
void ScriptedAdNetwork::SetChildDirectedTreatment(bool on) {
    Note("SetChildDirectedTreatment " + Flag(on));
}

// Succeeds at once and loads nothing: ads become ready only through Load.
void ScriptedAdNetwork::Initialize(std::string_view appKey, int adTypes, bool consent) {
    initialized_ = true;
    consent_ = consent;
    Note("Initialize " + std::string(appKey) + " " + std::to_string(adTypes) + " consent " + Flag(consent));
}

void ScriptedAdNetwork::UpdateConsent(bool consent) {
    consent_ = consent;
    Note("UpdateConsent " + Flag(consent));
}

void ScriptedAdNetwork::RequestAndroidPermissions(PermissionCallbacks* listener) {
    permissions_ = listener;
    Note("RequestAndroidPermissions");
}

// Uses up the loaded ad: its bit moves from one mask to the other, so a second show without a new
// Load returns false. With loaded 5 and kind 4, loaded becomes 1 and showing gains 4.
bool ScriptedAdNetwork::StartShowing(int adType) {
    if (!IsLoaded(adType)) return false;
    loaded_ &= ~adType;
    showing_ |= adType;
    return true;
}

bool ScriptedAdNetwork::Show(int adType, std::string_view placement) {
    // Noted before the check, so a refused show appears in the calls as well.
    Note("Show " + std::to_string(adType) + " " + std::string(placement));
    if (!StartShowing(adType)) return false;
    if (adType == AdType::kInterstitial && interstitial_) interstitial_->OnInterstitialShown();
    if (adType == AdType::kRewardedVideo && rewarded_) rewarded_->OnRewardedVideoShown();
    if (adType == AdType::kBanner && banner_) banner_->OnBannerShown();
    return true;
}

bool ScriptedAdNetwork::ShowView(int x, int y, int adType, std::string_view placement) {
    Note("ShowView " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(adType) + " " +
         std::string(placement));
    if (!StartShowing(adType)) return false;
    // The view kinds are reported here, while Show reports the plain banner; a kind that a method
    // does not report is still marked as showing.
    if (adType == AdType::kBannerView && banner_) banner_->OnBannerShown();
    if (adType == AdType::kMrec && mrec_) mrec_->OnMrecShown();
    return true;
}

// Tells no listener, unlike Close. The ad was used up when it was shown, so showing it again needs
// another Load.
void ScriptedAdNetwork::Hide(int adType) {
    showing_ &= ~adType;
    Note("Hide " + std::to_string(adType));
}

}  // namespace kippo::platform
