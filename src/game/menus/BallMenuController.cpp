/*
 * Sells balls from the roster and puts its cards back to their plain look. Coin and gem purchases
 * share one routine, which gets the wallet by reference and so changes the DataCentre total
 * itself.
 */
#include "game/menus/BallMenuController.hpp"

#include "game/menus/PopupPresenter.hpp"
#include "game/menus/SetShown.hpp"
#include "game/menus/ZoBallMenuBallController.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/Wallet.hpp"

namespace kippo::game {

void BallMenuController::Buy(int& wallet, int price, int BallID, platform::GameObject* shortPopup) {
    // An ID outside the list buys nothing and opens no popup, yet still goes on to the save below.
    if (BallID >= 0 && BallID < static_cast<int>(DataCentre::unlockBall.size())) {
        bool& owned = DataCentre::unlockBall[static_cast<size_t>(BallID)];
        if (owned) {
            // A second tap that lands before the card swaps its buy button away pays nothing.
        } else if (wallet < price) {
            OpenPopup(shortPopup);
        } else {
            owned = true;
            // The price is widened to 64 bits before the minus sign, so negating it cannot
            // overflow an int.
            wallet = Wallet::Add(wallet, -std::int64_t{price});
        }
    }
    // Saved after both changes, so ownership and payment go into the same save.
    DataCentre::Save();
}

void BallMenuController::BuyBallCoins(int price, int BallID) {
    Buy(DataCentre::Coins, price, BallID, OutOfCoinsWithStore.Get());
}

void BallMenuController::BuyBallGems(int price, int BallID) {
    Buy(DataCentre::Gems, price, BallID, OutOfGems.Get());
}

void BallMenuController::ResetAllBalls() {
    for (const auto& card : balls) {
        if (card) card->Reset();
    }
}

void BallMenuController::ShowObject(platform::GameObject* object) {
    SetShown(object, true);
}

void BallMenuController::HideObject(platform::GameObject* object) {
    SetShown(object, false);
}

}  // namespace kippo::game
