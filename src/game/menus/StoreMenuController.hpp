#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/menus/IMenuController.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Toggle.hpp"

namespace kippo::game {

// The ball store: one ball at a time with its name, its price or "Owned", and speed and jump
// bars that glide to the ball's values at a slightly different pace each time; and the currency
// tab, where gems are exchanged for coins. It opens on the currency tab with ball 0, the bars
// rising from empty.
class StoreMenuController : public IMenuController {
public:
    std::vector<platform::Handle<platform::GameObject>> MenuBalls;  // in ball-id order
    platform::Handle<platform::Toggle> donuts;                      // on: the currency tab
    platform::Handle<platform::Image> speedSlider;
    platform::Handle<platform::Image> jumpSlider;
    platform::Handle<platform::Label> Price;
    platform::Handle<platform::Label> ballName;
    platform::Handle<platform::GameObject> CurrencyScroller;
    int index = 0;
    float speedFillOffSet = 0;  // fill per second
    float jumpFillOffSet = 0;
    platform::Handle<platform::GameObject> ThankYouPopup;
    platform::Handle<platform::GameObject> OutOfGemsNonStore;
    // The bars' paces are drawn from this seed, so a headless run glides the same way every time.
    std::uint32_t randomSeed = 1;

    void NextBall();
    void PreviuosBall();
    // An exchange offer: `price` gems for `addition` coins. It does not save by itself; the next
    // save of the game keeps it.
    void BuyCoins(int price, int addition);
    void OpenBalls();
    void OpenConsumables();

protected:
    void Awake() override { rng_.seed(randomSeed); }
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void StatusUpdate();
    float Uniform(float low, float high);

    std::mt19937 rng_;
};

}  // namespace kippo::game
