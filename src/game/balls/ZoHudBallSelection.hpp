#pragma once

#include <vector>

#include "game/balls/ZoHudBallPanel.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The HUD's row of ball panels. A tap on an owned ball switches to it: the row sets
// currentBallID and raises "SwitchBall", and the level session replaces the ball in place. Two
// taps are kept at least half a second apart; while the intro tutorial is in effect the row
// stays locked and lets only Kippo and Dodido through, the switch the tutorial asks for.
class ZoHudBallSelection : public platform::Component {
public:
    std::vector<platform::Handle<ZoHudBallPanel>> TotalBalls;  // by panel index (SelectedBall)
    platform::Handle<ZoHudBallPanel> currentSelected;
    bool lockButton = false;

    // The tap on the panel of `ballID`.
    void SelectNewBall(int ballID);
    void UnlockPanel();
    // The next (`direction` 1) or previous (-1) owned ball after the one in play, as a tap on
    // its panel: the controller's shoulder buttons.
    void CycleBall(int direction);

    void OnLevelStart();
    void OnLevelRevive() {}
    void OnLevelEnded();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ZoHudBallPanel* PanelOf(int ballID) const;
    // Kippo in play again, its panel in the selected slot: what the level session creates at
    // every start and revive.
    void ResetToKippo();

    bool levelEnded_ = false;
};

}  // namespace kippo::game
