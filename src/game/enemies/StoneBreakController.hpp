#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A stone that breaks when an object with one of `tags` presses into its box trigger zone
// while a ball's special power is on: the intact stone goes, its pieces show, "StoneBreak"
// sounds. It breaks once, even when two such objects press in the same step.
class StoneBreakController : public platform::Component {
public:
    std::vector<std::string> tags;
    platform::Handle<platform::GameObject> CompleteOne;  // the intact stone
    platform::Handle<platform::GameObject> Blastone;     // the pieces, inactive until it breaks

    bool isValidTag(std::string_view tag) const;
    bool broken() const { return broken_; }

protected:
    void OnTriggerStay2D(platform::Collider& other) override;

private:
    bool broken_ = false;
};

}  // namespace kippo::game
