#pragma once

#include <glm/glm.hpp>

#include "game/balls/DummyIntValue.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::game {

// One ball's panel in the HUD's row: a button whose object also carries a DummyIntValue with the
// ball's id. It glides to its slot (currentPosition), is drawn larger while its ball is in play,
// and blinks red while its ball is needed by the stretch ahead and is not the one in play.
class ZoHudBallPanel : public platform::Component {
public:
    bool Selected = false;
    glm::vec3 currentPosition{0};
    platform::Handle<platform::Button> button;  // the button of the panel's own object
    // Shown while the player does not own the ball (a padlock over the drawing); may be unset.
    platform::Handle<platform::GameObject> lockedMark;

    // Takes the other panel's present place as this panel's slot and gives the other this
    // panel's slot; this panel becomes the selected one.
    void SwapPosition(ZoHudBallPanel& other);
    bool IsInRequiredList() const;
    int BallId() const;

    // The slot at once, without the glide: for a row that is hidden.
    void SnapToSlot();

    void OnSwitchBall();
    void OnLevelEnded();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // The panel's id component, looked up once: the row asks for it every physics step.
    mutable platform::Handle<DummyIntValue> ballId;
};

}  // namespace kippo::game
