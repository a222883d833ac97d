#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class IMenuController;

// Shows modal popups over a full-screen blur overlay. Lock says a popup is open; the overlay
// follows it from the next physics step. Closing a popup takes both DisablePopup and Unlock.
class PopupMenuController : public platform::Component {
public:
    platform::Handle<platform::GameObject> blurEffect;
    bool Lock = false;

    void EnablePopup(platform::GameObject* popup);
    void DisablePopup(platform::GameObject* popup);
    void Unlock() { Lock = false; }
    // Both hide the top menu first, then ask it to switch: a refused switch leaves it hidden.
    void OpenStore(IMenuController* store);
    void OpenGems(IMenuController* gem);
    void QuitGame();
    void RateGame();
    void CancelRate();
    void GoToUrl(const std::string& URL);

protected:
    void FixedUpdate() override;

private:
    void OpenFromTop(IMenuController* target);
};

}  // namespace kippo::game
