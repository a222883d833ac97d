/*
 * Each frame blanks the label and shows the infinity marker again, undoing changes made since the
 * last update.
 */
#include "game/menus/ZoLivesMeta.hpp"

#include "game/menus/SetShown.hpp"

namespace kippo::game {

void ZoLivesMeta::OnEnable() {
    label = gameObject().GetComponent<platform::Label>();
}

void ZoLivesMeta::Update() {
    if (platform::Label* text = label.Get()) text->text.clear();
    SetShown(InfiniteLives.Get(), true);
}

}  // namespace kippo::game
