#pragma once

#include <array>

#include "content/ads/HouseAdScreens.hpp"
#include "platform/device/AdNetwork.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The game's own ad network: it serves only promotions of the game's episodes and balls, drawn
// in the game, and nothing ever leaves the machine, so it needs no connection and keeps nothing
// about the player: its ads are never personalised, whatever the consent. An ad of each kind asked for is ready a
// moment after the network starts and again after each showing. An interstitial may be closed ("Ad/Close") after two
// seconds; a rewarded video counts five seconds down, may be skipped ("Ad/Skip") without its reward before that, and is
// closed once it has paid.
class HouseAdNetwork : public platform::AdNetwork {
public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kCloseAfterSeconds = 2.0;
    static constexpr double kVideoSeconds = 5.0;
    static constexpr int kAdCanvasOrder = 1000;  // over every menu and popup

    explicit HouseAdNetwork(platform::Engine& engine);
    ~HouseAdNetwork() override;

    // Advances loading and the ad on screen; the HouseAdClock calls it every frame.
    void Tick(double unscaledDelta);
    // The buttons of the ad on screen.
    void CloseFullScreen();
    void SkipVideo();

    bool NeedsConnection() const override { return false; }
    void Initialize(std::string_view appKey, int adTypes, bool consent) override;
    bool IsInitialized() const override { return initialized_; }
    // Nothing of the machine is needed: both permissions are reported granted.
    void RequestAndroidPermissions(platform::PermissionCallbacks* listener) override;
    void SetBannerCallbacks(platform::BannerCallbacks* listener) override { bannerListener_ = listener; }
    void SetMrecCallbacks(platform::MrecCallbacks* listener) override { mrecListener_ = listener; }
    void SetInterstitialCallbacks(platform::InterstitialCallbacks* listener) override {
        interstitialListener_ = listener;
    }
    void SetRewardedVideoCallbacks(platform::RewardedVideoCallbacks* listener) override {
        rewardedListener_ = listener;
    }
    bool IsLoaded(int adType) const override;
    bool CanShow(int adType, std::string_view placement) const override;
    bool Show(int adType, std::string_view placement) override;
    bool ShowView(int x, int y, int adType, std::string_view placement) override;
    void Hide(int adType) override;
    double PredictedEcpm(int) const override { return 0; }
    Reward RewardParameters(std::string_view placement) const override;

private:
    // The loading state of one kind; banners and banner views share one.
    struct Slot {
        bool wanted = false;
        bool loaded = false;
        double loadIn = 0;
    };
    enum SlotIndex { kInterstitialSlot, kBannerSlot, kRewardedSlot, kMrecSlot, kSlotCount };
    static int SlotOf(int adType);
    void StartLoading(int slot);
    void ReportLoaded(int slot);
    platform::GameObject& Root();
    bool ShowStrip(int adType, float top, bool mediumRectangle);

    platform::Engine& engine_;
    bool initialized_ = false;
    std::array<Slot, kSlotCount> slots_{};
    int serial_ = 0;      // which promotion comes next
    int fullScreen_ = 0;  // the kind on screen, or 0
    double shownFor_ = 0;
    bool videoFinished_ = false;
    HouseAdScreen screen_;
    platform::Handle<platform::GameObject> root_, bannerStrip_, mrecView_;
    platform::BannerCallbacks* bannerListener_ = nullptr;
    platform::MrecCallbacks* mrecListener_ = nullptr;
    platform::InterstitialCallbacks* interstitialListener_ = nullptr;
    platform::RewardedVideoCallbacks* rewardedListener_ = nullptr;
};

}  // namespace kippo::content
