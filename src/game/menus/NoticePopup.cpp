/*
 * Shows and closes a notice through the current popup controller, or by toggling its own object
 * when there is none.
 */
#include "game/menus/NoticePopup.hpp"

#include "game/menus/PopupPresenter.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void NoticePopup::Show(const std::string& text) {
    // The text is set first, so the popup never opens with an earlier notice.
    if (platform::Label* label = message.Get()) label->text = text;
    if (PopupMenuController* popups = CurrentPopups()) {
        popups->EnablePopup(&gameObject());
    } else {
        gameObject().SetActive(true);
    }
}

void NoticePopup::Close() {
    if (PopupMenuController* popups = CurrentPopups()) {
        popups->DisablePopup(&gameObject());
        // Closing through the controller takes both steps: disabling the popup, then unlocking.
        popups->Unlock();
    } else {
        gameObject().SetActive(false);
    }
}

NoticePopup* NoticePopup::Find(platform::Engine& engine) { return engine.FindObjectOfType<NoticePopup>(true); }

}  // namespace kippo::game
