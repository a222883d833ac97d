#include "game/menus/ZoMenuBallMyTeam.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

void ZoMenuBallMyTeam::Update() {
    const std::array<platform::Image*, 4> pictures{Ball1.Get(), Ball2.Get(), Ball3.Get(), Ball4.Get()};
    for (size_t slot = 0; slot < pictures.size(); ++slot) {
        int id = DataCentre::SelectedBall[slot + 1];
        if (id < 0 || id >= static_cast<int>(DataCentre::Balls.size()) || !pictures[slot]) continue;
        const std::string& name = DataCentre::Balls[static_cast<size_t>(id)];
        if (name == shown_[slot]) continue;
        for (const Sprite& sprite : sprites) {
            if (sprite.name != name) continue;
            pictures[slot]->shape = sprite.shape;
            pictures[slot]->color = sprite.color;
            shown_[slot] = name;
            break;
        }
    }
}

}  // namespace kippo::game
