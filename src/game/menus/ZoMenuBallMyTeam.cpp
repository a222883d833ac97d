#include "game/menus/ZoMenuBallMyTeam.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
namespace {

// A ball not owned yet shows faded behind its padlock: the panel in play offers it, but a tap
// on it does nothing until it is bought.
constexpr glm::vec4 kNotOwnedTint{1, 1, 1, 0.35f};

}  // namespace

void ZoMenuBallMyTeam::Update() {
    const std::array<platform::Image*, 4> pictures{Ball1.Get(), Ball2.Get(), Ball3.Get(), Ball4.Get()};
    for (size_t slot = 0; slot < pictures.size(); ++slot) {
        int id = DataCentre::SelectedBall[slot + 1];
        if (id < 0 || id >= static_cast<int>(DataCentre::Balls.size()) || !pictures[slot]) continue;
        const std::string& name = DataCentre::Balls[static_cast<size_t>(id)];
        bool owned = DataCentre::unlockBall[static_cast<size_t>(id)];
        SetShown(Locks[slot].Get(), !owned);
        if (name == shown_[slot] && owned == shownOwned_[slot]) continue;
        for (const Sprite& sprite : sprites) {
            if (sprite.name != name) continue;
            pictures[slot]->shape = sprite.shape;
            pictures[slot]->color = owned ? sprite.color : sprite.color * kNotOwnedTint;
            shown_[slot] = name;
            shownOwned_[slot] = owned;
            break;
        }
    }
}

}  // namespace kippo::game
