#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The closing screen of the game, between the Donut King's defeat and the level-complete menu:
// its pages of credits turn one after another, `pageSeconds` each, then the level-complete menu
// comes as after any level. Its skip button and the back key go there at once.
class CreditsMenuController : public IMenuController {
public:
    std::vector<platform::Handle<platform::GameObject>> pages;
    double pageSeconds = 4;
    platform::Handle<IMenuController> levelComplete;

    // On to the level-complete menu, once.
    void Skip();
    int page() const { return page_; }

protected:
    void OnEnable() override;
    // Counts the page's time and takes the back key as the skip button.
    void Update() override;

private:
    void ShowPage(int page);

    int page_ = 0;
    double shownFor_ = 0;
    bool left_ = false;
};

}  // namespace kippo::game
