/*
 * Dresses a level tile each time it is enabled: IsLocked checks the level against the current
 * episode's progress, and the answer sets the tint's alpha and shows either the stars or the lock.
 * A level unlocked while the tile is up shows only after the next enable.
 */
#include "game/menus/ZoLevelUnlockMeta.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/render/Color.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::game {

bool ZoLevelUnlockMeta::IsLocked(int levelId) {
    int episode = DataCentre::currentEpisode - 1;
    // An episode outside the list counts as locked.
    if (episode < 0 || episode >= static_cast<int>(DataCentre::UnlockLevels.size())) return true;
    // A stored 3 leaves levels up to 3 open and locks level 4.
    return DataCentre::UnlockLevels[static_cast<size_t>(episode)] < levelId;
}

void ZoLevelUnlockMeta::OnEnable() {
    sprite = gameObject().GetComponent<platform::Image>();
    bool locked = IsLocked(LevelID);
    glm::vec4 tint = platform::Color::FromBytes(145, 240, 76, locked ? 190 : 255);
    if (platform::Image* picture = sprite.Get()) picture->color = tint;
    // A button on the tile colours the same picture when pressed; the tint is its resting colour.
    if (auto* button = gameObject().GetComponent<platform::Button>()) button->SetDefaultColor(tint);
    SetShown(StarsParent.Get(), !locked);
    SetShown(LockObject.Get(), locked);
}

void ZoLevelUnlockMeta::OnDisable() {
    SetShown(StarsParent.Get(), false);
    SetShown(LockObject.Get(), false);
}

}  // namespace kippo::game
