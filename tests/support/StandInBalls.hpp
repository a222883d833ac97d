#pragma once

#include <string>

#include "game/state/DataCentre.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::testing {

// The ball templates "Balls/Kippo" ... "Balls/Aqua" the level creates, as small stand-ins: a
// dynamic circle of radius 0.5 m on an object tagged with the ball's name. Nothing more of a
// ball is needed to play a level through its triggers.
inline void RegisterStandInBalls(platform::Engine& engine) {
    for (const std::string& name : game::DataCentre::Balls) {
        engine.templates().Register("Balls/" + name, [name](platform::GameObject& root) {
            root.SetTag(name);
            root.AddComponent<platform::Rigidbody2D>();
            root.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        });
    }
}

}  // namespace kippo::testing
