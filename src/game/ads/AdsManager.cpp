#include "game/ads/AdsManager.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

void AdsManager::Awake() {
    if (instance) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

bool AdsManager::ShowInterstatial() {
    platform::Log::Info("ad shown");
    return false;
}

}  // namespace kippo::game
