/*
 * Reports the sign-in flag held in DataCentre as the pair's state.
 */
#include "game/menus/ZoGP_GC_Meta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

bool ZoGP_GC_Meta::Flag() const {
    return DataCentre::Login_GameCentre_GooglePlay;
}

}  // namespace kippo::game
