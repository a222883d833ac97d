/*
 * Answers with the ads manager's consent flag; while there is no manager, consent counts as not
 * given.
 */
#include "game/menus/PersonalisedAdsMeta.hpp"

#include "game/ads/AdsManager.hpp"

namespace kippo::game {

bool PersonalisedAdsMeta::Flag() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->consentGiven();
}

}  // namespace kippo::game
