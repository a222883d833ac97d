#pragma once

#include <functional>
#include <string>

#include "platform/device/AdNetwork.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class SettingsStore;
}

namespace kippo::game {

// The game's only contact with the ad network. It lives in the first scene: when it wakes it
// reads the player's consent from the engine's settings ("GDPR", "firstTime"), asks for it on
// a first start when the run wants that, starts the network and loads "Splash". Afterwards the
// menus show interstitials and rewarded videos through it. The first copy to wake is the
// instance and is kept across scene loads; a later copy removes itself. Its listener
// operations only log, trace and call the stored result callback.
class AdsManager : public platform::Component,
                   public platform::BannerCallbacks,
                   public platform::MrecCallbacks,
                   public platform::InterstitialCallbacks,
                   public platform::RewardedVideoCallbacks,
                   public platform::PermissionCallbacks {
public:
    static constexpr const char* kPlacement = "default";

    // 1: the player agreed to personalised ads; anything else: no consent.
    int GDPR = 0;
    bool isTesting = true;
    // Erases the stored consent at every start, so every start asks again.
    bool takeConcentEveryTime = false;
    std::string PrivacyPolicy;
    std::string appKey;
    int firstTime = 1;
    // The last rewarded video's result callback; it stays set after it was called.
    std::function<void(bool)> rewardedVideoAction;
    // The consent question, shown on a first start when the run asks the player.
    platform::Handle<platform::GameObject> consentScreen;

    static AdsManager* Instance() { return instance.Get(); }

    void Init();
    void OpenPrivacy();
    // True when an interstitial was shown; never waits for it to close.
    bool ShowInterstatial();
    // `action` hears whether the video ran to its end; at once with false when none can show.
    void showRewardedVideo(std::function<void(bool)> action);
    bool isRewardedVideoAvailable();
    void showBanner();
    void hideBanner();
    // At the bottom tenth of the screen, centred.
    void showBannerView();
    void hideBannerView();
    void showMrecView();
    void hideMrecView();

    // The consent screen's answer on a first start: stored, then the network starts.
    void AnswerConsent(bool agree);
    // A later change from the settings: stored and passed to the running network.
    void ChangeConsent(bool agree);
    bool consentGiven() const { return GDPR == 1; }
    // Whether an interstitial or a rewarded video is on screen now.
    bool fullScreenAdShowing() const { return fullScreenShowing_; }

    // --- the network's callbacks ---
    void OnBannerLoaded(int height, bool isPrecache) override;
    void OnBannerFailedToLoad() override;
    void OnBannerShown() override;
    void OnBannerClicked() override;
    void OnBannerExpired() override;
    void OnMrecLoaded(bool isPrecache) override;
    void OnMrecFailedToLoad() override;
    void OnMrecShown() override;
    void OnMrecClicked() override;
    void OnMrecExpired() override;
    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoFinished(double amount, std::string_view name) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;
    void WriteExternalStorageResponse(int result) override;
    void AccessCoarseLocationResponse(int result) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::AdNetwork& network();
    platform::SettingsStore& settings();
    void StoreConsent(bool agree);
    // Passes a video's result on; a video grants its reward at most once, however many
    // callbacks report it.
    void DeliverRewardedResult(bool result);

    static inline platform::Handle<AdsManager> instance;
    bool fullScreenShowing_ = false;
    bool rewardDelivered_ = false;
};

}  // namespace kippo::game
