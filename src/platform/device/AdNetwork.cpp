/*
 * Gives the engine an ad network from the start: the service's constructor makes one that never
 * loads anything, and Install swaps another in. A reference taken from network() before a swap
 * dangles afterwards, because the old network is destroyed with it.
 */
#include "platform/device/AdNetwork.hpp"

namespace kippo::platform {
namespace {

// A build without ads: the calls are taken and nothing ever loads.
class NoAdNetwork : public AdNetwork {
public:
    bool NeedsConnection() const override { return false; }
    // Only the flag is kept, so IsInitialized turns true while IsLoaded stays false.
    void Initialize(std::string_view, int, bool) override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void RequestAndroidPermissions(PermissionCallbacks*) override {}
    void SetBannerCallbacks(BannerCallbacks*) override {}
    void SetMrecCallbacks(MrecCallbacks*) override {}
    void SetInterstitialCallbacks(InterstitialCallbacks*) override {}
    void SetRewardedVideoCallbacks(RewardedVideoCallbacks*) override {}
    bool IsLoaded(int) const override { return false; }
    bool CanShow(int, std::string_view) const override { return false; }
    bool Show(int, std::string_view) override { return false; }
    bool ShowView(int, int, int, std::string_view) override { return false; }
    void Hide(int) override {}
    double PredictedEcpm(int) const override { return 0; }
    Reward RewardParameters(std::string_view) const override { return {}; }

private:
    bool initialized_ = false;
};

}  // namespace

AdNetworkService::AdNetworkService(Engine&) : network_(std::make_unique<NoAdNetwork>()) {}

AdNetworkService::~AdNetworkService() = default;

void AdNetworkService::Install(std::unique_ptr<AdNetwork> network) {
    // Refusing null keeps network_ filled, which network() relies on when it dereferences it
    // unchecked; a refused call isn't counted as an install either.
    if (!network) return;
    network_ = std::move(network);
    ++installs_;
}

}  // namespace kippo::platform
