#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

class BallMenuController;

// One card of the ball roster. Tapped, it shows its selected look (the use or buy buttons);
// otherwise its deselected look, with the ball faded and padlocked while it is not owned. The
// look follows the ball's ownership on every physics step, so a purchase shows at once.
class ZoBallMenuBallController : public platform::Component {
public:
    platform::Handle<BallMenuController> mainController;  // found again each time the card is shown
    int ballID = 0;
    platform::Handle<platform::GameObject> SelectedPanel;
    platform::Handle<platform::GameObject> DesectedPanel;
    platform::Handle<platform::Image> BallSprite;
    platform::Handle<platform::Image> LockSprite;
    platform::Handle<platform::Image> BGSprite;
    platform::Handle<platform::GameObject> UseButton;
    platform::Handle<platform::GameObject> BuyButton;

    // The card's tap.
    void Select();
    // Back to the deselected look.
    void Reset();
    void Use();
    void Info();

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    // Tints multiply the pictures' own colours, as a tint over a drawn sprite would.
    glm::vec4 ballColor_{1};
    glm::vec4 lockColor_{1};
    glm::vec4 backgroundColor_{1};
};

}  // namespace kippo::game
