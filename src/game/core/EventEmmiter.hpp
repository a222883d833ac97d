#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Base of the trigger components that turn a contact with the player into something: the two
// general emitters raise a bus event, the enemy ones call their enemy. The reactions are the
// component's trigger-enter and contact-begin hooks, which each subclass overrides as it needs.
class EventEmmiter : public platform::Component {
public:
    std::vector<std::string> PlayerTags;  // the tags that count as a player
};

}  // namespace kippo::game
