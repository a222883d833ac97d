/*
 * Marks one ball as owned in the shared unlockBall table when a ball enters, then saves.
 */
#include "game/balls/ZoUnlockBall.hpp"

#include <string>

#include "game/core/BallTags.hpp"
#include "game/core/MessageBox.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoUnlockBall::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) {
        // Checked against the table's size, so a wrong id shows an error instead of writing
        // outside it.
        if (UnlockBallID >= 0 && UnlockBallID < static_cast<int>(DataCentre::unlockBall.size())) {
            DataCentre::unlockBall[UnlockBallID] = true;
        } else {
            MessageBox::ShowError("ZoUnlockBall: no ball with id " + std::to_string(UnlockBallID));
        }
    }
    DataCentre::Save();
}

}  // namespace kippo::game
