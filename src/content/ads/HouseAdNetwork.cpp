/*
 * Plays an ad network inside the game. Each kind of ad has a slot that counts down to loaded; Tick
 * runs those countdowns and the ad on screen, and results go to the listeners, which may be null.
 * Initialize has to come first, as it marks the slots wanted. Show empties the slot of a
 * full-screen ad, and CloseFullScreen or SkipVideo removes the ad and starts the next load.
 * Banners and rectangles keep their slot loaded, so they can come back right after Hide.
 */
#include "content/ads/HouseAdNetwork.hpp"

#include <algorithm>
#include <string>

#include "content/ads/HouseAdClock.hpp"
#include "game/core/GameShape.hpp"
#include "platform/input/Controls.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::content {
namespace {

using platform::AdType::kBanner;
using platform::AdType::kBannerView;
using platform::AdType::kInterstitial;
using platform::AdType::kMrec;
using platform::AdType::kRewardedVideo;

constexpr float kCanvasHeight = 720;  // canvas units on every screen
constexpr float kStripHeight = 72;    // a tenth of the screen
constexpr float kMrecHeight = 250;

}  // namespace

// Its screens are built when an ad shows; their buttons are named from the start.
HouseAdNetwork::HouseAdNetwork(platform::Engine& engine) : engine_(engine) {
    auto& controls = engine.Service<platform::Controls>();
    for (const char* control : {"Ad/Close", "Ad/Skip"}) controls.Declare(control);
}

HouseAdNetwork::~HouseAdNetwork() = default;

// Maps one kind to its slot, or to -1 for a kind not served here; a result that may be -1 has to
// be tested before it indexes `slots_`.
int HouseAdNetwork::SlotOf(int adType) {
    switch (adType) {
        case kInterstitial:
            return kInterstitialSlot;
        case kBanner:
        case kBannerView:
            return kBannerSlot;
        case kRewardedVideo:
            return kRewardedSlot;
        case kMrec:
            return kMrecSlot;
        default:
            return -1;
    }
}

// Makes the parent of all ad screens on first use, and again if the handle has gone empty. It
// carries the clock that calls Tick, so it must survive scene loads, or loading and countdowns
// would stop with the scene.
platform::GameObject& HouseAdNetwork::Root() {
    if (platform::GameObject* root = root_.Get()) return *root;
    platform::GameObject& root = engine_.CreateObject("HouseAds");
    root.AddComponent<HouseAdClock>();
    engine_.DontDestroyOnLoad(root);
    root_ = &root;
    return root;
}

void HouseAdNetwork::Initialize(std::string_view, int adTypes, bool) {
    initialized_ = true;
    Root();
    for (int type : {kInterstitial, kBannerView, kRewardedVideo, kMrec}) {
        if (!(adTypes & type)) continue;
        Slot& slot = slots_[static_cast<size_t>(SlotOf(type))];
        if (slot.wanted) continue;  // a restart starts the network again: what is loaded stays
        slot.wanted = true;
        StartLoading(SlotOf(type));
    }
}

// Answers within the call itself, before returning; 0 is Android's code for granted.
void HouseAdNetwork::RequestAndroidPermissions(platform::PermissionCallbacks* listener) {
    if (!listener) return;
    listener->WriteExternalStorageResponse(0);
    listener->AccessCoarseLocationResponse(0);
}

void HouseAdNetwork::StartLoading(int slot) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.loaded = false;
    s.loadIn = kLoadSeconds;
}

void HouseAdNetwork::ReportLoaded(int slot) {
    switch (slot) {
        case kInterstitialSlot:
            if (interstitialListener_) interstitialListener_->OnInterstitialLoaded(false);
            break;
        case kBannerSlot:
            if (bannerListener_) bannerListener_->OnBannerLoaded(static_cast<int>(kStripHeight), false);
            break;
        case kRewardedSlot:
            if (rewardedListener_) rewardedListener_->OnRewardedVideoLoaded(false);
            break;
        case kMrecSlot:
            if (mrecListener_) mrecListener_->OnMrecLoaded(false);
            break;
        default:
            break;
    }
}

// Loading comes first, for every slot, then the ad on screen gets the same time step.
void HouseAdNetwork::Tick(double unscaledDelta) {
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        if (!slot.wanted || slot.loaded) continue;
        // The next ad of a kind on screen waits until it has gone.
        if ((i == kInterstitialSlot && fullScreen_ == kInterstitial) ||
            (i == kRewardedSlot && fullScreen_ == kRewardedVideo))
            continue;
        slot.loadIn -= unscaledDelta;
        // With steps of 0.4 s the count goes 1.0, 0.6, 0.2, -0.2, so the ad is ready on the third
        // tick. `loaded` is set before the report, so a listener that asks or shows from its
        // callback finds the ad ready.
        if (slot.loadIn > 0) continue;
        slot.loaded = true;
        ReportLoaded(i);
    }
    if (!fullScreen_ || !screen_.root) return;
    shownFor_ += unscaledDelta;
    if (fullScreen_ == kInterstitial) {
        if (shownFor_ >= kCloseAfterSeconds && screen_.close) SetHouseAdButtonShown(*screen_.close, true);
        return;
    }
    double left = std::max(0.0, kVideoSeconds - shownFor_);
    if (screen_.progress) screen_.progress->SetValue(static_cast<float>(shownFor_ / kVideoSeconds));
    if (videoFinished_) return;
    // Rounds up to whole seconds: 4.2 left shows 5 and 0.3 shows 1. At zero the text is replaced
    // further down in the same tick.
    if (screen_.countdown)
        screen_.countdown->text = "Your gems in " + std::to_string(static_cast<int>(left + 0.999)) + "...";
    if (left > 0) return;
    // Set before the listener is called and tested above, so one video pays once. It also turns
    // SkipVideo off and is what CloseFullScreen later reports.
    videoFinished_ = true;
    if (screen_.countdown)
        screen_.countdown->text = "+" + std::to_string(game::GameShape::kVideoRewardGems) + " gems earned!";
    if (screen_.skip) SetHouseAdButtonShown(*screen_.skip, false);
    if (screen_.close) SetHouseAdButtonShown(*screen_.close, true);
    if (rewardedListener_) {
        Reward reward = RewardParameters("default");
        rewardedListener_->OnRewardedVideoFinished(reward.amount, reward.name);
    }
}

bool HouseAdNetwork::IsLoaded(int adType) const {
    int slot = SlotOf(adType);
    return slot >= 0 && slots_[static_cast<size_t>(slot)].loaded;
}

// Only one full-screen ad can be up at a time; banners and rectangles are not held back by it.
bool HouseAdNetwork::CanShow(int adType, std::string_view) const {
    bool fullScreenKind = adType == kInterstitial || adType == kRewardedVideo;
    return IsLoaded(adType) && !(fullScreenKind && fullScreen_);
}

bool HouseAdNetwork::Show(int adType, std::string_view placement) {
    if (adType == kBanner) {
        // A top edge of 72 with a height of 72 rests the strip on the bottom of the screen.
        if (!IsLoaded(kBanner) || bannerStrip_) return false;
        return ShowStrip(kBanner, kStripHeight, false);
    }
    if ((adType != kInterstitial && adType != kRewardedVideo) || !CanShow(adType, placement)) return false;
    // `loadIn` is still at or below zero from the last load, so only the check in Tick keeps this
    // slot from filling again while the ad is up. The full second starts at closing.
    slots_[static_cast<size_t>(SlotOf(adType))].loaded = false;
    fullScreen_ = adType;
    shownFor_ = 0;
    videoFinished_ = false;
    // Interstitials and videos draw from one count, so the promotions move on whichever kind is
    // shown.
    int serial = serial_++;
    if (adType == kInterstitial) {
        // The button callbacks hold `this`, so the network has to outlive the screens it builds.
        screen_ = BuildHouseInterstitial(engine_, Root(), serial, [this] { CloseFullScreen(); });
        if (interstitialListener_) interstitialListener_->OnInterstitialShown();
    } else {
        screen_ = BuildHouseRewardedVideo(
            engine_, Root(), serial, game::GameShape::kVideoRewardGems, [this] { CloseFullScreen(); },
            [this] { SkipVideo(); });
        if (rewardedListener_) rewardedListener_->OnRewardedVideoShown();
    }
    return true;
}

void HouseAdNetwork::CloseFullScreen() {
    if (!fullScreen_) return;
    // The close button shows only once closing is allowed; a press before that is no close.
    if (screen_.close && !screen_.close->gameObject().activeInHierarchy()) return;
    // The kind is kept aside because the state is cleared before the listener hears of the
    // closing; by then another full-screen kind that is loaded can already be shown.
    int kind = fullScreen_;
    fullScreen_ = 0;
    if (platform::GameObject* shown = screen_.root.Get()) engine_.Destroy(*shown);
    screen_ = {};
    StartLoading(SlotOf(kind));
    if (kind == kInterstitial && interstitialListener_) interstitialListener_->OnInterstitialClosed();
    if (kind == kRewardedVideo && rewardedListener_) rewardedListener_->OnRewardedVideoClosed(videoFinished_);
}

void HouseAdNetwork::SkipVideo() {
    // Once the video has paid, a late skip does nothing and the ad ends through CloseFullScreen,
    // so a paid video is not reported as unfinished.
    if (fullScreen_ != kRewardedVideo || videoFinished_) return;
    fullScreen_ = 0;
    if (platform::GameObject* shown = screen_.root.Get()) engine_.Destroy(*shown);
    screen_ = {};
    StartLoading(kRewardedSlot);
    if (rewardedListener_) rewardedListener_->OnRewardedVideoClosed(false);
}

// Callers check first that no such view is up: a second one would overwrite the handle, and Hide
// could no longer reach the first.
bool HouseAdNetwork::ShowStrip(int adType, float top, bool mediumRectangle) {
    platform::GameObject& strip =
        BuildHouseBanner(engine_, Root(), top, mediumRectangle ? kMrecHeight : kStripHeight, mediumRectangle);
    if (mediumRectangle) {
        mrecView_ = &strip;
        if (mrecListener_) mrecListener_->OnMrecShown();
    } else {
        bannerStrip_ = &strip;
        if (bannerListener_) bannerListener_->OnBannerShown();
    }
    return true;
}

bool HouseAdNetwork::ShowView(int, int y, int adType, std::string_view) {
    if (adType != kBannerView && adType != kMrec) return false;
    bool mrec = adType == kMrec;
    if (!IsLoaded(adType) || (mrec ? mrecView_.Get() : bannerStrip_.Get())) return false;
    // Screen pixels, y down from the top, to canvas units above the bottom; a rectangle too tall
    // for the place stays on screen.
    int height = engine_.Service<platform::Screen>().size().y;
    // On a screen 1080 pixels high, y = 540 gives 720 * 540 / 1080 = 360. y = 1080 gives 0, which
    // the clamp raises to 72 for a banner or 250 for a rectangle.
    float top = kCanvasHeight * static_cast<float>(height - y) / static_cast<float>(height);
    top = std::clamp(top, mrec ? kMrecHeight : kStripHeight, kCanvasHeight);
    return ShowStrip(adType, top, mrec);
}

// Both banner kinds share one strip, so hiding either removes it. Full-screen kinds are left
// alone; they end only through their buttons' methods.
void HouseAdNetwork::Hide(int adType) {
    platform::Handle<platform::GameObject>& view = adType == kMrec ? mrecView_ : bannerStrip_;
    if (adType != kMrec && adType != kBanner && adType != kBannerView) return;
    if (platform::GameObject* shown = view.Get()) engine_.Destroy(*shown);
    view = {};
}

platform::AdNetwork::Reward HouseAdNetwork::RewardParameters(std::string_view) const {
    return {"gems", static_cast<double>(game::GameShape::kVideoRewardGems)};
}

}  // namespace kippo::content
