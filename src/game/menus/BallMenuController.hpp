#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

class ZoBallMenuBallController;

// The ball roster: a card per ball; a locked ball is bought with coins or with gems at the price
// its buy button carries. Every purchase attempt saves the game, bought or not.
class BallMenuController : public IMenuController {
public:
    std::vector<platform::Handle<ZoBallMenuBallController>> balls;
    platform::Handle<IMenuController> StoreMenu;
    platform::Handle<IMenuController> FreeGemsMenu;
    platform::Handle<platform::GameObject> OutOfCoinsWithStore;
    platform::Handle<platform::GameObject> OutOfGems;

    // Short of coins (gems): the popup opens and nothing is taken. A ball already owned is not
    // charged again.
    void BuyBallCoins(int price, int BallID);
    void BuyBallGems(int price, int BallID);
    // Every card back to its deselected look.
    void ResetAllBalls();
    // Button actions that show or hide a part of the menu (an info panel).
    void ShowObject(platform::GameObject* object);
    void HideObject(platform::GameObject* object);

protected:
    void OnDisable() override { ResetAllBalls(); }

private:
    void Buy(int& wallet, int price, int BallID, platform::GameObject* shortPopup);
};

}  // namespace kippo::game
