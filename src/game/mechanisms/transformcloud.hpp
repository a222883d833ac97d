#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A background cloud: every frame its local x eases towards `min` (ever more slowly, by
// 0.01 x frame time of the way), and once it is within 2 units of `min` it re-enters at `max`.
class transformcloud : public platform::Component {
public:
    float max = 172;
    float min = -35;

protected:
    void Update() override;
};

}  // namespace kippo::game
