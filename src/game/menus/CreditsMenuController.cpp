/*
 * Shows one page at a time on a timer and then leaves. The timer and the back key both end in
 * Skip, whose flag lets one switch through per showing.
 */
#include "game/menus/CreditsMenuController.hpp"

#include "platform/scene/Engine.hpp"

namespace kippo::game {

void CreditsMenuController::OnEnable() {
    left_ = false;
    ShowPage(0);
}

void CreditsMenuController::Update() {
    if (engine().input().GetKeyDown(platform::KeyCode::Escape)) {
        Skip();
        return;
    }
    shownFor_ += engine().time().deltaTime;
    if (shownFor_ < pageSeconds) return;
    // With no pages at all, the screen still stays for one `pageSeconds` before it leaves.
    if (page_ + 1 < static_cast<int>(pages.size())) {
        ShowPage(page_ + 1);
    } else {
        Skip();
    }
}

void CreditsMenuController::Skip() {
    if (left_) return;
    left_ = true;
    SwitchNextMenu(levelComplete.Get());
}

void CreditsMenuController::ShowPage(int page) {
    page_ = page;
    shownFor_ = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) SetShown(pages[i], i == page);
}

}  // namespace kippo::game
