/*
 * Switches one card between its selected and deselected panels and keeps its buttons and pictures
 * in line with the ball's ownership. Awake records the pictures' colours, and FixedUpdate works
 * from those records, touching only what belongs to an active panel.
 */
#include "game/menus/ZoBallMenuBallController.hpp"

#include "game/menus/BallMenuController.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {
namespace {

// Starts from the recorded colour, not the current one, so repeating it on every physics step does
// not fade the picture further.
void Tint(platform::Image* picture, glm::vec4 own, glm::vec4 tint) {
    if (picture) picture->color = own * tint;
}

// Keeps the recorded red, green and blue but forces alpha to 1, even if the picture began
// translucent.
void Opaque(platform::Image* picture, glm::vec4 own) {
    if (picture) picture->color = glm::vec4(glm::vec3(own), 1);
}

}  // namespace

void ZoBallMenuBallController::Awake() {
    if (BallSprite) ballColor_ = BallSprite->color;
    if (LockSprite) lockColor_ = LockSprite->color;
    if (BGSprite) backgroundColor_ = BGSprite->color;
}

void ZoBallMenuBallController::OnEnable() {
    mainController = engine().FindObjectOfType<BallMenuController>(true);
}

void ZoBallMenuBallController::Select() {
    // The reset comes before this card's own panels are set; run afterwards, it could undo the
    // selection just made.
    if (BallMenuController* roster = mainController.Get()) roster->ResetAllBalls();
    SetShown(SelectedPanel.Get(), true);
    SetShown(DesectedPanel.Get(), false);
}

void ZoBallMenuBallController::Reset() {
    SetShown(DesectedPanel.Get(), true);
    SetShown(SelectedPanel.Get(), false);
}

void ZoBallMenuBallController::Use() {
    platform::Log::Info("Use Ho Gya");
}

void ZoBallMenuBallController::Info() {
    platform::Log::Info("Info Again");
}

void ZoBallMenuBallController::FixedUpdate() {
    // A ballID without an ownership entry leaves the card as it is.
    if (ballID < 0 || ballID >= static_cast<int>(DataCentre::unlockBall.size())) return;
    bool owned = DataCentre::unlockBall[static_cast<size_t>(ballID)];
    if (SelectedPanel && SelectedPanel->activeInHierarchy()) {
        SetShown(UseButton.Get(), owned);
        SetShown(BuyButton.Get(), !owned);
    }
    if (DesectedPanel && DesectedPanel->activeInHierarchy()) {
        if (owned) {
            Opaque(BallSprite.Get(), ballColor_);
            Opaque(BGSprite.Get(), backgroundColor_);
            if (LockSprite) SetShown(&LockSprite->gameObject(), false);
        } else {
            // White leaves the hue alone, and alpha is scaled by 215/255, about 0.84; the
            // padlock's 225 gives about 0.88.
            Tint(BallSprite.Get(), ballColor_, platform::Color::FromBytes(255, 255, 255, 215));
            Tint(BGSprite.Get(), backgroundColor_, platform::Color::FromBytes(255, 255, 255, 215));
            Tint(LockSprite.Get(), lockColor_, platform::Color::FromBytes(255, 255, 255, 225));
            if (LockSprite) SetShown(&LockSprite->gameObject(), true);
        }
    }
}

}  // namespace kippo::game
