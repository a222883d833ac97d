#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// A label that counts smoothly towards a game-state number: each frame the shown value moves
// towards it by (gap / k + m) units per second of game time, never past it, so a big change runs
// quickly at first and eases into the exact value. The label is the one on the same object.
class CountingValueLabel : public platform::Component {
public:
    platform::Handle<platform::Label> label;
    float val = 0;  // the shown value; the label shows it truncated towards zero

protected:
    CountingValueLabel(float k, float m) : k_(k), m_(m) {}
    virtual int TargetValue() const = 0;

    void Update() override;
    void Show();

private:
    float k_;
    float m_;
};

}  // namespace kippo::game
