#pragma once

#include <string>
#include <vector>

#include "platform/device/AdNetwork.hpp"

namespace kippo::platform {

// An ad network that does only what its driver tells it, for tests: ads load, fail, are
// clicked, closed and finished when the test says so, and every call the game makes is written
// down in order ("SetTesting true", "Initialize key 29 consent false", "ShowView -1 648 4 default").
class ScriptedAdNetwork : public AdNetwork {
public:
    bool needsConnection = false;
    double predictedEcpm = 1.5;
    Reward reward{"gems", 3};
    std::vector<std::string> calls;

    // --- the driver's side ---
    // The kind has an ad ready (and its listener hears "loaded"); or it failed to load.
    void Load(int adType);
    void FailToLoad(int adType);
    // The ad on screen is clicked, closed (a rewarded video says whether it ran to its end),
    // or the video reaches its end; each is reported to the kind's listener.
    void Click(int adType);
    void Close(int adType, bool finished = false);
    void Finish();
    void Expire(int adType);
    void AnswerPermissions(int writeStorage, int coarseLocation);
    bool Showing(int adType) const { return (showing_ & adType) != 0; }
    bool consent() const { return consent_; }

    // --- AdNetwork ---
    bool NeedsConnection() const override { return needsConnection; }
    void SetTesting(bool testing) override;
    void DisableLocationPermissionCheck() override;
    void DisableWriteExternalStoragePermissionCheck() override;
    void SetSmartBanners(bool on) override;
    void SetBannerAnimation(bool on) override;
    void SetTabletBanners(bool on) override;
    void SetBannerBackground(bool on) override;
    void SetChildDirectedTreatment(bool on) override;
    void Initialize(std::string_view appKey, int adTypes, bool consent) override;
    bool IsInitialized() const override { return initialized_; }
    void UpdateConsent(bool consent) override;
    void RequestAndroidPermissions(PermissionCallbacks* listener) override;
    void SetBannerCallbacks(BannerCallbacks* listener) override { banner_ = listener; }
    void SetMrecCallbacks(MrecCallbacks* listener) override { mrec_ = listener; }
    void SetInterstitialCallbacks(InterstitialCallbacks* listener) override { interstitial_ = listener; }
    void SetRewardedVideoCallbacks(RewardedVideoCallbacks* listener) override { rewarded_ = listener; }
    bool IsLoaded(int adType) const override { return (loaded_ & adType) != 0; }
    bool CanShow(int adType, std::string_view placement) const override { return IsLoaded(adType); }
    bool Show(int adType, std::string_view placement) override;
    bool ShowView(int x, int y, int adType, std::string_view placement) override;
    void Hide(int adType) override;
    double PredictedEcpm(int adType) const override { return predictedEcpm; }
    Reward RewardParameters(std::string_view placement) const override { return reward; }

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
    bool StartShowing(int adType);

    bool initialized_ = false;
    bool consent_ = false;
    int loaded_ = 0;
    int showing_ = 0;
    BannerCallbacks* banner_ = nullptr;
    MrecCallbacks* mrec_ = nullptr;
    InterstitialCallbacks* interstitial_ = nullptr;
    RewardedVideoCallbacks* rewarded_ = nullptr;
    PermissionCallbacks* permissions_ = nullptr;
};

}  // namespace kippo::platform
