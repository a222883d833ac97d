#pragma once

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

struct MenuStackRoot;

// The message box of the menu stack (game::NoticePopup): a card with the message and an OK
// button, on its own layer over the popups' blur. Hidden until something is to be told.
void BuildNoticePopup(platform::Engine& engine, const MenuStackRoot& stack);

}  // namespace kippo::content
