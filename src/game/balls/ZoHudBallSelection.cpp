/*
 * Turns taps and shoulder-button steps into a change of DataCentre::currentBallID, keeping the
 * panels' slots and Selected flags in line with it. Both ways in end in SelectNewBall, which
 * checks ownership and the lock, swaps two panels and then raises the event. Enabling and level
 * events set the lock afresh; at a level start, or when hidden after a level's end, the row goes
 * back to ball 0.
 */
#include "game/balls/ZoHudBallSelection.hpp"

#include "game/balls/IntroTutorial.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
namespace {

constexpr double kSwitchLock = 0.5;
constexpr int kBallCount = GameShape::kBallCount;

bool ValidBall(int id) {
    return id >= 0 && id < kBallCount;
}

}  // namespace

void ZoHudBallSelection::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoHudBallSelection::OnLevelRevive);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &ZoHudBallSelection::OnLevelStart);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoHudBallSelection::OnLevelEnded);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoHudBallSelection::OnLevelEnded);
    for (const auto& panel : TotalBalls) {
        if (ZoHudBallPanel* p = panel.Get()) p->gameObject().SetActive(true);
    }
    // The row keeps to the ball in play: Kippo at a new start, whichever ball was rolling when
    // the row was only hidden for a while (the pause menu, the tutorial's first steps).
    currentSelected = PanelOf(ValidBall(DataCentre::currentBallID) ? DataCentre::currentBallID : 0);
    if (ZoHudBallPanel* selected = currentSelected.Get()) selected->Selected = true;
    lockButton = IntroTutorial::InEffect();
    levelEnded_ = false;
}

void ZoHudBallSelection::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoHudBallSelection::OnLevelRevive);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &ZoHudBallSelection::OnLevelStart);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoHudBallSelection::OnLevelEnded);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoHudBallSelection::OnLevelEnded);
    // Hidden for the level-end menus: the next start or revive brings Kippo. Hidden while the
    // level goes on (paused), the ball in play stays what it was.
    if (levelEnded_) ResetToKippo();
}

ZoHudBallPanel* ZoHudBallSelection::PanelOf(int ballID) const {
    if (!ValidBall(ballID)) return nullptr;
    // Maps a ball id to a panel index; an index outside TotalBalls gives null, which callers must
    // expect.
    int slot = DataCentre::SelectedBall[ballID];
    if (slot < 0 || slot >= static_cast<int>(TotalBalls.size())) return nullptr;
    return TotalBalls[slot].Get();
}

void ZoHudBallSelection::ResetToKippo() {
    ZoHudBallPanel* kippo = PanelOf(0);
    ZoHudBallPanel* selected = currentSelected.Get();
    if (kippo && selected && kippo != selected) {
        std::swap(kippo->currentPosition, selected->currentPosition);
        // The row is hidden: its panels take their slots at once rather than gliding later.
        kippo->SnapToSlot();
        // A panel's OnEnable takes its slot from where it stands, so without the snap the swap
        // would be lost at the next enabling.
        selected->SnapToSlot();
    }
    currentSelected = kippo;
    // Set without raising "SwitchBall", so its listeners do not treat the return to ball 0 as a
    // tap.
    DataCentre::currentBallID = 0;
}

void ZoHudBallSelection::SelectNewBall(int ballID) {
    if (!ValidBall(ballID) || !DataCentre::unlockBall[ballID]) return;
    // The lock is taken before the ball in play is ruled out, so tapping that ball also costs half
    // a second. Under the tutorial's lock, balls 0 and 1 pass without starting the timer, which
    // would otherwise open the row to the rest.
    if (!lockButton) {
        lockButton = true;
        Invoke("UnlockPanel", kSwitchLock, [this] { UnlockPanel(); });
    } else if (!((ballID == 0 || ballID == 1) && IntroTutorial::InEffect())) {
        return;
    }
    if (ballID == DataCentre::currentBallID) return;
    ZoHudBallPanel* tapped = PanelOf(ballID);
    ZoHudBallPanel* selected = currentSelected.Get();
    if (!tapped) return;
    DataCentre::currentBallID = ballID;
    if (selected) tapped->SwapPosition(*selected);
    currentSelected = tapped;
    // Raised last: panels read Selected in their handlers, and it must already be on the tapped
    // one.
    TriggerEvent(EnumUtil::INPUT_EVENT, "SwitchBall");
}

void ZoHudBallSelection::CycleBall(int direction) {
    int from = ValidBall(DataCentre::currentBallID) ? DataCentre::currentBallID : 0;
    for (int step = 1; step < kBallCount; ++step) {
        // The second modulo keeps the id from going negative: with 5 balls, one back from 0 gives
        // -1, then (-1 + 5) % 5 = 4.
        int id = ((from + direction * step) % kBallCount + kBallCount) % kBallCount;
        if (DataCentre::unlockBall[id]) {
            SelectNewBall(id);
            return;
        }
    }
}

void ZoHudBallSelection::UnlockPanel() {
    lockButton = false;
}

void ZoHudBallSelection::OnLevelStart() {
    lockButton = IntroTutorial::InEffect();
    levelEnded_ = false;
    ResetToKippo();
    if (ZoHudBallPanel* kippo = currentSelected.Get()) kippo->Selected = true;
    // ResetToKippo leaves the Selected flags alone, so the old panel would stay enlarged without
    // this.
    for (const auto& panel : TotalBalls) {
        if (ZoHudBallPanel* p = panel.Get(); p && p != currentSelected.Get()) p->Selected = false;
    }
}

void ZoHudBallSelection::OnLevelEnded() {
    lockButton = true;
    levelEnded_ = true;
}

}  // namespace kippo::game
