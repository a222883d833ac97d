#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Base of the level chooser of the level scene: it holds the scene's level objects, indexed
// by DataCentre::currentLevel, and switches on the one to play.
class LevelController : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> Levels;

    virtual void InitializeLevel() {}
    virtual void OnLevelStart() {}
    virtual void OnLevelRevive() {}
    virtual void OnLevelFail() {}
    virtual void OnLevelComplete() {}
    virtual void OnCheckPointCrossed() {}

protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace kippo::game
