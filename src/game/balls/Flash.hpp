#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The fast ball: the standard controller with no special move. It does not listen to
// "SceneLoading" (it has no power-up control to hide), and ends any special-power cool-down when
// it comes into play.
class Flash : public ZoBallInterface {
public:
    Flash() : ZoBallInterface({.hearsSceneLoading = false, .freesSpecialPower = true}) {}
};

}  // namespace kippo::game
