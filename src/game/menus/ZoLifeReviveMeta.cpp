/*
 * Blanks the label every frame, so text written by other code lasts until the next update.
 */
#include "game/menus/ZoLifeReviveMeta.hpp"

#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void ZoLifeReviveMeta::Update() {
    if (!label) label = gameObject().GetComponent<platform::Label>();
    if (platform::Label* text = label.Get()) text->text.clear();
}

}  // namespace kippo::game
