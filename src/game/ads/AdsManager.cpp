/*
 * Runs the game's ads from the first scene onward. Awake settles which copy stays, reads the
 * stored consent and either goes straight to Init or leaves that to AnswerConsent while the
 * question is open. Init sets the network up, registers this object as its listener and loads the
 * next scene. Both kinds of full-screen ad share one flag, raised when a show succeeds and lowered
 * by the network's close or show-failed callbacks. A rewarded video's callback is stored before
 * the show and called from the network's later callbacks, or at once when no video can start.
 */
#include "game/ads/AdsManager.hpp"

#include <sstream>

#include "game/ads/ConsentPolicy.hpp"
#include "platform/device/SettingsStore.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::game {
namespace {

using platform::AdType::kBanner;
using platform::AdType::kBannerView;
using platform::AdType::kInterstitial;
using platform::AdType::kMrec;
using platform::AdType::kRewardedVideo;

// These strings name stored data, so changing one orphans the answers players already gave: the
// reads in Awake would fall back to their defaults, and the start would count as a first one
// again.
constexpr const char* kGdprKey = "GDPR";
constexpr const char* kFirstTimeKey = "firstTime";
constexpr const char* kSplashScene = "Splash";

// The network's own lines go to the log whatever the build; the trace gets kind "ad", which
// knows interstitials, rewarded videos and banners: a medium rectangle is a banner there.
void Note(std::string_view type, std::string_view event, std::string_view line) {
    // Either part may be left out: an empty line logs nothing, and an empty event writes no trace
    // entry.
    if (!line.empty()) platform::Log::Info(line);
    if (!event.empty()) platform::Trace::Write("ad", {{"type", type}, {"event", event}});
}

// Uses the stream's default format of six significant digits without trailing zeros: 0.5 gives
// "0.5", while 1234567 gives "1.23457e+06". Good enough for log lines, not for exact amounts.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

platform::AdNetwork& AdsManager::network() {
    return engine().Service<platform::AdNetworkService>().network();
}

platform::SettingsStore& AdsManager::settings() {
    return engine().Service<platform::SettingsStore>();
}

void AdsManager::Awake() {
    // The erasing has to come before the reads below, so that they find nothing and give 1 for a
    // first start and 0 for no consent.
    if (takeConcentEveryTime) {
        settings().DeleteKey(kGdprKey);
        settings().DeleteKey(kFirstTimeKey);
    }
    if (instance) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    network().RequestAndroidPermissions(this);
    firstTime = settings().GetInt(kFirstTimeKey, 1);
    GDPR = settings().GetInt(kGdprKey, 0);
    platform::GameObject* question = consentScreen.Get();
    // When the question is not asked, firstTime stays 1 and nothing is stored, so a later start
    // that does ask still counts as the first.
    if (firstTime == 1 && question && engine().Service<ConsentPolicy>().askPlayer) {
        // The network starts once the player has answered.
        question->SetActive(true);
        return;
    }
    Init();
}

void AdsManager::OnDestroy() {
    // A later copy that Awake turned away also ends up here; without this test it would unhook the
    // listeners of the instance that stays.
    if (instance.Get() != this) return;
    // The network keeps its listeners; none may outlive this object.
    platform::AdNetwork& ads = network();
    ads.SetBannerCallbacks(nullptr);
    ads.SetMrecCallbacks(nullptr);
    ads.SetInterstitialCallbacks(nullptr);
    ads.SetRewardedVideoCallbacks(nullptr);
    ads.RequestAndroidPermissions(nullptr);
}

void AdsManager::Init() {
    platform::AdNetwork& ads = network();
    ads.SetTesting(isTesting);
    ads.DisableLocationPermissionCheck();
    ads.DisableWriteExternalStoragePermissionCheck();
    ads.SetSmartBanners(true);
    ads.SetBannerAnimation(false);
    ads.SetTabletBanners(false);
    ads.SetBannerBackground(false);
    ads.SetChildDirectedTreatment(GDPR != 1);
    if (appKey.empty()) {
        // A network started without the game's key serves nobody: the game goes on without ads.
        platform::Log::Error("ads: no application key is set, so the ad network is not started");
    } else {
        ads.Initialize(appKey, kInterstitial | kBannerView | kRewardedVideo | kMrec, GDPR == 1);
    }
    ads.SetBannerCallbacks(this);
    ads.SetInterstitialCallbacks(this);
    ads.SetRewardedVideoCallbacks(this);
    ads.SetMrecCallbacks(this);
    // Reached with or without a key, because this load is what takes the game out of the first
    // scene. While the consent question is open Init has not run, so the game waits there.
    engine().LoadScene(kSplashScene);
}

// Writes both keys together: the answer, and the 0 that keeps later starts from asking. The
// firstTime member is left to the callers.
void AdsManager::StoreConsent(bool agree) {
    GDPR = agree ? 1 : 0;
    settings().SetInt(kGdprKey, GDPR);
    settings().SetInt(kFirstTimeKey, 0);
}

void AdsManager::AnswerConsent(bool agree) {
    // One answer starts the network; a second tap in the same frame changes nothing.
    platform::GameObject* question = consentScreen.Get();
    if (!question || !question->activeSelf()) return;
    StoreConsent(agree);
    firstTime = 0;
    // Hiding the question is also what turns a second answer away, since the check above needs it
    // active; otherwise Init would run twice.
    question->SetActive(false);
    Init();
}

void AdsManager::ChangeConsent(bool agree) {
    StoreConsent(agree);
    firstTime = 0;
    platform::AdNetwork& ads = network();
    ads.SetChildDirectedTreatment(GDPR != 1);
    // A network that was never started, for instance for want of a key, gets no update; the answer
    // is still in the settings for the next start's Awake to read. Unlike AnswerConsent this must
    // not call Init, which would load the splash scene in the middle of the game.
    if (ads.IsInitialized()) ads.UpdateConsent(GDPR == 1);
}

void AdsManager::OpenPrivacy() {
    platform::UrlOpener::Open(PrivacyPolicy);
}

bool AdsManager::ShowInterstatial() {
    platform::Log::Info("ad shown");
    // A second full-screen ad over the first would leave one of them without its close.
    if (fullScreenShowing_) return false;
    platform::AdNetwork& ads = network();
    if (!ads.IsLoaded(kInterstitial) || !ads.Show(kInterstitial, kPlacement)) return false;
    // Raised here rather than left to OnInterstitialShown, so a second request arriving before
    // that callback is already refused.
    fullScreenShowing_ = true;
    return true;
}

void AdsManager::showRewardedVideo(std::function<void(bool)> action) {
    platform::AdNetwork& ads = network();
    platform::Log::Info("Predicted eCPM for Rewarded Video: " + Number(ads.PredictedEcpm(kRewardedVideo)));
    platform::AdNetwork::Reward reward = ads.RewardParameters(kPlacement);
    platform::Log::Info("Reward currency: " + reward.name + ", amount: " + Number(reward.amount));
    // The callback is stored and the reward flag cleared before Show, so a network callback that
    // arrives during the call already finds this video's state.
    rewardedVideoAction = std::move(action);
    rewardDelivered_ = false;
    if (!fullScreenShowing_ && ads.CanShow(kRewardedVideo, kPlacement) && ads.Show(kRewardedVideo, kPlacement)) {
        fullScreenShowing_ = true;
        return;
    }
    // An empty std::function is accepted as "nobody wants the result"; calling it unchecked would
    // throw.
    if (rewardedVideoAction) rewardedVideoAction(false);
}

bool AdsManager::isRewardedVideoAvailable() {
    // The same tests showRewardedVideo makes before its Show call. True is no promise, as Show
    // itself may still refuse and the callback then hears false.
    return !fullScreenShowing_ && network().CanShow(kRewardedVideo, kPlacement);
}

void AdsManager::DeliverRewardedResult(bool result) {
    // Only a true result is limited to one per video. A false one passes each time and does not
    // use up the reward: false followed by true delivers both, and a second true is dropped.
    if (!rewardedVideoAction || (result && rewardDelivered_)) return;
    // Marked before the callback runs, because the callback may call showRewardedVideo, which
    // clears the flag for the next video. Setting it afterwards would mark that new video as
    // already rewarded.
    if (result) rewardDelivered_ = true;
    // Copied: the callback may ask for the next video, which replaces the stored one.
    std::function<void(bool)> action = rewardedVideoAction;
    action(result);
}

void AdsManager::showBanner() {
    network().Show(kBanner, kPlacement);
}

void AdsManager::hideBanner() {
    network().Hide(kBanner);
}

void AdsManager::showBannerView() {
    int height = engine().Service<platform::Screen>().size().y;
    // The vertical position is nine tenths of the screen height in whole pixels: a height of 1080
    // gives 1080 - 108 = 972.
    network().ShowView(platform::AdNetwork::kCentreHorizontally, height - height / 10, kBannerView, kPlacement);
}

void AdsManager::hideBannerView() {
    network().Hide(kBannerView);
}

void AdsManager::showMrecView() {
    int height = engine().Service<platform::Screen>().size().y;
    network().ShowView(platform::AdNetwork::kCentreHorizontally, height - height / 10, kMrec, kPlacement);
}

void AdsManager::hideMrecView() {
    network().Hide(kMrec);
}

// --- banner and medium rectangle ---
void AdsManager::OnBannerLoaded(int, bool) {
    Note("banner", "loaded", "banner loaded");
}
void AdsManager::OnBannerFailedToLoad() {
    Note("banner", "failed", "banner failed");
}
void AdsManager::OnBannerShown() {
    Note("banner", "shown", "banner opened");
}
void AdsManager::OnBannerClicked() {
    Note("banner", "clicked", "banner clicked");
}
void AdsManager::OnBannerExpired() {
    Note("banner", "", "banner expired");
}
void AdsManager::OnMrecLoaded(bool) {
    Note("banner", "loaded", "mrec loaded");
}
void AdsManager::OnMrecFailedToLoad() {
    Note("banner", "failed", "mrec failed");
}
void AdsManager::OnMrecShown() {
    Note("banner", "shown", "mrec opened");
}
void AdsManager::OnMrecClicked() {
    Note("banner", "clicked", "mrec clicked");
}
void AdsManager::OnMrecExpired() {
    Note("banner", "", "mrec expired");
}

// --- interstitial ---
void AdsManager::OnInterstitialLoaded(bool) {
    Note("interstitial", "loaded", "Interstitial loaded");
}
void AdsManager::OnInterstitialFailedToLoad() {
    Note("interstitial", "failed", "Interstitial failed to load");
}
void AdsManager::OnInterstitialShowFailed() {
    // ShowInterstatial raised the flag when Show returned true, so a failure reported later has to
    // lower it, or both kinds of full-screen ad would be refused from then on.
    fullScreenShowing_ = false;
    Note("interstitial", "failed", "Interstitial show failed");
}
void AdsManager::OnInterstitialShown() {
    fullScreenShowing_ = true;
    Note("interstitial", "shown", "Interstitial shown");
}
void AdsManager::OnInterstitialClosed() {
    fullScreenShowing_ = false;
    Note("interstitial", "closed", "Interstitial closed");
}
void AdsManager::OnInterstitialClicked() {
    Note("interstitial", "clicked", "Interstitial clicked");
}
void AdsManager::OnInterstitialExpired() {
    Note("interstitial", "", "Interstitial expired");
}

// --- rewarded video ---
void AdsManager::OnRewardedVideoLoaded(bool) {
    Note("rewarded", "loaded", "Rewarded video loaded");
}
void AdsManager::OnRewardedVideoFailedToLoad() {
    Note("rewarded", "failed", "Rewarded video failed to load");
}
void AdsManager::OnRewardedVideoShowFailed() {
    fullScreenShowing_ = false;
    Note("rewarded", "failed", "Rewarded video show failed");
}
void AdsManager::OnRewardedVideoShown() {
    fullScreenShowing_ = true;
    Note("rewarded", "shown", "Rewarded video shown");
}
void AdsManager::OnRewardedVideoClosed(bool finished) {
    // Lowered before the result is delivered: a callback that asks for the next video at once
    // would otherwise be refused, as showRewardedVideo tests this flag.
    fullScreenShowing_ = false;
    Note("rewarded", "closed", "Rewarded video closed");
    DeliverRewardedResult(finished);
}
// Hands out no reward itself; the stored callback hears of a finished video from
// OnRewardedVideoClosed, once the ad has left the screen.
void AdsManager::OnRewardedVideoFinished(double, std::string_view) {
    Note("rewarded", "finished", "");
}
void AdsManager::OnRewardedVideoExpired() {
    Note("rewarded", "", "Rewarded video expired");
}
void AdsManager::OnRewardedVideoClicked() {
    DeliverRewardedResult(false);
    Note("rewarded", "clicked", "Rewarded video clicked");
}

// --- permissions ---
void AdsManager::WriteExternalStorageResponse(int result) {
    // Android reports a granted permission as 0 and a denied one as -1. The answer is only logged,
    // and nothing here waits for it.
    platform::Log::Info(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted"
                                    : "WRITE_EXTERNAL_STORAGE permission grant refused");
}
void AdsManager::AccessCoarseLocationResponse(int result) {
    platform::Log::Info(result == 0 ? "ACCESS_COARSE_LOCATION permission granted"
                                    : "ACCESS_COARSE_LOCATION permission grant refused");
}

}  // namespace kippo::game
