/*
 * Cycles through the balls, glides two bars toward the chosen ball's values, and exchanges gems
 * for coins. NextBall and PreviuosBall move index and call StatusUpdate, which shows that ball,
 * sets its labels and draws new paces; LateUpdate then moves the bars a little each frame.
 * OnEnable starts again from ball 0, and OnDisable puts the currency list back to a fixed
 * position.
 */
#include "game/menus/StoreMenuController.hpp"

#include <algorithm>

#include "game/menus/PopupPresenter.hpp"
#include "game/menus/SetShown.hpp"
#include "game/menus/StepIndex.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/Wallet.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/ScrollView.hpp"

namespace kippo::game {
namespace {

// Returns target itself once the gap fits in maxStep, so a bar lands exactly instead of swinging
// around it. With a step of 0.05, 0.5 toward 0.52 gives 0.52, and 0.5 toward 0.9 gives 0.55.
float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

float StoreMenuController::Uniform(float low, float high) {
    // From the top 24 bits, so every standard library draws the same numbers from a seed.
    float unit = static_cast<float>(rng_() >> 8) / 16777216.0f;
    // unit is at least 0 and below 1; a unit of 0.5 between 0.3 and 0.7 gives 0.5.
    return low + (high - low) * unit;
}

void StoreMenuController::OnEnable() {
    index = 0;
    if (speedSlider) speedSlider->SetFillAmount(0);
    if (jumpSlider) jumpSlider->SetFillAmount(0);
    // These two draws advance the generator, so removing them would change the paces StatusUpdate
    // draws afterwards from the same seed.
    speedFillOffSet = Uniform(0.1f, 0.7f);
    jumpFillOffSet = Uniform(0.2f, 0.6f);
    if (donuts) donuts->SetIsOn(true);
    StatusUpdate();
}

void StoreMenuController::StatusUpdate() {
    for (size_t i = 0; i < MenuBalls.size(); ++i) SetShown(MenuBalls[i].Get(), static_cast<int>(i) == index);
    // The displays are already switched by now; for an index without a name, the labels and paces
    // keep their last values.
    if (index < 0 || index >= static_cast<int>(DataCentre::Balls.size())) return;
    auto ball = static_cast<size_t>(index);
    if (ballName) ballName->text = DataCentre::Balls[ball];
    speedFillOffSet = Uniform(0.3f, 0.7f);
    jumpFillOffSet = Uniform(0.3f, 0.6f);
    if (!DataCentre::unlockBall[ball]) {
        if (Price) Price->text = DataCentre::BallPrice[ball];
        return;
    }
    if (Price) Price->text = "Owned";
    // An owned ball's display takes no more taps: its box collider goes.
    if (ball < MenuBalls.size() && MenuBalls[ball]) {
        if (auto* box = MenuBalls[ball]->GetComponentInChildren<platform::BoxCollider2D>(true)) engine().Destroy(*box);
    }
}

void StoreMenuController::LateUpdate() {
    if (index < 0 || index >= static_cast<int>(DataCentre::ballSpeed.size())) return;
    auto ball = static_cast<size_t>(index);
    auto dt = static_cast<float>(engine().time().deltaTime);
    if (speedSlider) {
        // The pace is per second, so scaling by dt keeps the glide independent of the frame rate:
        // 0.5 over a 0.02 s frame moves the bar by 0.01.
        speedSlider->SetFillAmount(
            MoveTowards(speedSlider->fillAmount(), DataCentre::ballSpeed[ball], speedFillOffSet * dt));
    }
    if (jumpSlider) {
        jumpSlider->SetFillAmount(
            MoveTowards(jumpSlider->fillAmount(), DataCentre::ballJumpPower[ball], jumpFillOffSet * dt));
    }
}

void StoreMenuController::NextBall() {
    // StepIndex takes a remainder by the count, so an empty list must stop here.
    if (MenuBalls.empty()) return;
    index = StepIndex(index, 1, static_cast<int>(MenuBalls.size()));
    StatusUpdate();
}

void StoreMenuController::PreviuosBall() {
    if (MenuBalls.empty()) return;
    // From ball 0 of 5 the step gives -1, which wraps to 4, the last ball.
    index = StepIndex(index, -1, static_cast<int>(MenuBalls.size()));
    StatusUpdate();
}

void StoreMenuController::BuyCoins(int price, int addition) {
    // Holding exactly the price is enough to buy.
    if (DataCentre::Gems < price) {
        OpenPopup(OutOfGemsNonStore.Get());
        return;
    }
    // Widened to 64 bits before the minus sign, so the negation cannot overflow for any int.
    DataCentre::Gems = Wallet::Add(DataCentre::Gems, -std::int64_t{price});
    DataCentre::Coins = Wallet::Add(DataCentre::Coins, addition);
    OpenPopup(ThankYouPopup.Get());
}

void StoreMenuController::OpenBalls() {
    if (donuts) donuts->SetIsOn(false);
}

void StoreMenuController::OpenConsumables() {
    if (donuts) donuts->SetIsOn(true);
}

void StoreMenuController::OnDisable() {
    if (donuts) donuts->SetIsOn(false);
    if (platform::GameObject* scroller = CurrencyScroller.Get()) {
        // The list's -12 and the clip offset's +12 balance each other, so change them together.
        scroller->transform().SetLocalPosition({0, -12, 0});
        if (auto* scroll = scroller->GetComponent<platform::ScrollView>()) {
            scroll->SetClipOffset({0, 12});
            scroll->StopMoving();
        }
    }
}

}  // namespace kippo::game
