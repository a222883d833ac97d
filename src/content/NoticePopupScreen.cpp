/*
 * Builds a hidden popup screen under the stack's popups object: a card with a message label and an
 * OK button that closes it. The popup component is handed the label, so the text can be set later
 * without searching for it.
 */
#include "content/NoticePopupScreen.hpp"

#include "content/MenuLook.hpp"
#include "content/MenuStack.hpp"
#include "game/menus/NoticePopup.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusGroup.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::content {
namespace {

constexpr int kNoticeCanvasOrder = 120;  // over the blur and the other popups, under the loading screen
constexpr int kNoticeFocus = 20;         // its button takes the keys from the menu's and other popups'
constexpr glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

void BuildNoticePopup(platform::Engine& engine, const MenuStackRoot& stack) {
    platform::GameObject& popup = look::Screen(engine, &stack.popups->gameObject(), "NoticePopup", kNoticeCanvasOrder);
    popup.AddComponent<platform::FocusGroup>().priority = kNoticeFocus;
    auto& notice = popup.AddComponent<game::NoticePopup>();
    platform::GameObject& card = look::Card(engine, popup, "Card", {680, 380}, "SORRY!", look::kSky);
    auto& message = look::Text(engine, card, "Message", "", 34, look::kInk, kCentre, {600, 150}, {0, 40});
    message.wrap = true;
    notice.message = &message;
    // The handler holds the component by reference, so the button must not outlive the popup it
    // sits under.
    look::CaptionButton(engine, card, "Notice/Ok", "OK", look::kMint, kCentre, {240, 100}, {0, -110},
                        [&notice] { notice.Close(); });
    // Hidden last, once label and button are in place.
    popup.SetActive(false);
}

}  // namespace kippo::content
