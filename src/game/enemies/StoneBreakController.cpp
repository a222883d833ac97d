/*
 * Swaps an intact stone for its pieces when a tagged object is in the zone with the special power
 * on.
 */
#include "game/enemies/StoneBreakController.hpp"

#include <algorithm>

#include "game/audio/SoundManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

bool StoneBreakController::isValidTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void StoneBreakController::OnTriggerStay2D(platform::Collider& other) {
    // Tested on every step of the stay, so switching the power on when already inside the zone
    // also breaks the stone.
    if (broken_ || !isValidTag(other.gameObject().tag()) || !DataCentre::SpecailPowerPressed) return;
    // Set before the rest, as destroyed objects last until the end of the frame.
    broken_ = true;
    if (platform::GameObject* whole = CompleteOne.Get()) engine().Destroy(*whole);
    if (auto* zone = gameObject().GetComponent<platform::BoxCollider2D>()) engine().Destroy(*zone);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("StoneBreak", 0, transform().position());
    if (platform::GameObject* pieces = Blastone.Get()) pieces->SetActive(true);
}

}  // namespace kippo::game
