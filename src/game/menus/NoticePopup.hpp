#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// A popup that tells the player something happened and why ("Level 2-7 is not ready yet"), with
// one button that closes it. It opens through the popup presenter, over the blur, over whatever
// menu is shown. Lives on the popup's own object, which is hidden while it is closed.
class NoticePopup : public platform::Component {
public:
    platform::Handle<platform::Label> message;

    void Show(const std::string& text);
    void Close();

    // The notice popup of the menu stack (shown or not), or null when none was built.
    static NoticePopup* Find(platform::Engine& engine);
};

}  // namespace kippo::game
