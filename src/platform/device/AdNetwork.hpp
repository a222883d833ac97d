#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {

// The ad kinds, combined as a mask when the network is started.
namespace AdType {
inline constexpr int kInterstitial = 1 << 0;
inline constexpr int kBanner = 1 << 1;      // a strip at the bottom of the screen
inline constexpr int kBannerView = 1 << 2;  // a banner at a position the game gives
inline constexpr int kRewardedVideo = 1 << 3;
inline constexpr int kMrec = 1 << 4;  // the medium rectangle, at a position the game gives
}  // namespace AdType

// What the network tells the game. Every callback comes on the main thread, from the network's
// own step or from inside the call that caused it (a Show may report "shown" before it returns).
class BannerCallbacks {
public:
    virtual ~BannerCallbacks() = default;
    virtual void OnBannerLoaded(int height, bool isPrecache) = 0;
    virtual void OnBannerFailedToLoad() = 0;
    virtual void OnBannerShown() = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerExpired() = 0;
};
class MrecCallbacks {
public:
    virtual ~MrecCallbacks() = default;
    virtual void OnMrecLoaded(bool isPrecache) = 0;
    virtual void OnMrecFailedToLoad() = 0;
    virtual void OnMrecShown() = 0;
    virtual void OnMrecClicked() = 0;
    virtual void OnMrecExpired() = 0;
};
class InterstitialCallbacks {
public:
    virtual ~InterstitialCallbacks() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialExpired() = 0;
};
class RewardedVideoCallbacks {
public:
    virtual ~RewardedVideoCallbacks() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    // `finished`: the video ran to its end, so the viewer earned the reward.
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoFinished(double amount, std::string_view name) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};
// Results of the runtime permission requests: 0 means granted.
class PermissionCallbacks {
public:
    virtual ~PermissionCallbacks() = default;
    virtual void WriteExternalStorageResponse(int result) = 0;
    virtual void AccessCoarseLocationResponse(int result) = 0;
};

// The ad network the game talks to. A listener must outlive its registration or be replaced by
// null before it goes: the network keeps the pointer.
class AdNetwork {
public:
    // The x of a view that is centred horizontally.
    static constexpr int kCentreHorizontally = -1;

    struct Reward {
        std::string name;
        double amount = 0;
    };

    virtual ~AdNetwork() = default;

    // Whether ads can only be had over the network (then the game checks the connection).
    virtual bool NeedsConnection() const = 0;

    // How the network runs and draws its ads. A network without such an option (one that never
    // personalises, draws no banner animation...) keeps the default, which ignores it.
    virtual void SetTesting(bool testing) {}
    virtual void DisableLocationPermissionCheck() {}
    virtual void DisableWriteExternalStoragePermissionCheck() {}
    virtual void SetSmartBanners(bool on) {}
    virtual void SetBannerAnimation(bool on) {}
    virtual void SetTabletBanners(bool on) {}
    virtual void SetBannerBackground(bool on) {}
    virtual void SetChildDirectedTreatment(bool on) {}
    virtual void UpdateConsent(bool consent) {}

    // Starts loading the kinds in `adTypes`; `consent`: the player agreed to personalised ads.
    virtual void Initialize(std::string_view appKey, int adTypes, bool consent) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void RequestAndroidPermissions(PermissionCallbacks* listener) = 0;

    virtual void SetBannerCallbacks(BannerCallbacks* listener) = 0;
    virtual void SetMrecCallbacks(MrecCallbacks* listener) = 0;
    virtual void SetInterstitialCallbacks(InterstitialCallbacks* listener) = 0;
    virtual void SetRewardedVideoCallbacks(RewardedVideoCallbacks* listener) = 0;

    virtual bool IsLoaded(int adType) const = 0;
    virtual bool CanShow(int adType, std::string_view placement) const = 0;
    // Full-screen kinds and the bottom banner; false when nothing is ready to show.
    virtual bool Show(int adType, std::string_view placement) = 0;
    // Banner views and medium rectangles at screen pixel (x, y), y down from the top.
    virtual bool ShowView(int x, int y, int adType, std::string_view placement) = 0;
    virtual void Hide(int adType) = 0;

    virtual double PredictedEcpm(int adType) const = 0;
    virtual Reward RewardParameters(std::string_view placement) const = 0;
};

// The engine's ad network. Until one is installed it is the network of a build without ads:
// nothing ever loads, so nothing is ever shown.
class AdNetworkService : public EngineService {
public:
    explicit AdNetworkService(Engine&);
    ~AdNetworkService() override;

    AdNetwork& network() { return *network_; }
    void Install(std::unique_ptr<AdNetwork> network);
    // Counts the installs, so a caller can tell the network was replaced (a new one may stand
    // where the old one stood in memory).
    unsigned installs() const { return installs_; }

private:
    std::unique_ptr<AdNetwork> network_;
    unsigned installs_ = 0;
};

}  // namespace kippo::platform
