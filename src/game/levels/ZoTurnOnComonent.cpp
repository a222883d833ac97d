/*
 * An arriving collider's tag is looked up in the list; without a match, as with an empty list, no
 * component is touched.
 */
#include "game/levels/ZoTurnOnComonent.hpp"

#include <algorithm>

#include "game/levels/ComponentSwitch.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void ZoTurnOnComonent::OnTriggerEnter2D(platform::Collider& other) {
    if (std::find(tags.begin(), tags.end(), other.gameObject().tag()) == tags.end()) return;
    SetAllEnabled(component, State);
}

}  // namespace kippo::game
