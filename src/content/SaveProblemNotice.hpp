#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
class Label;
}  // namespace kippo::platform

namespace kippo::content {

// A small banner at the top of the screen, "Progress could not be saved: <why>", shown for a
// few seconds after each save that failed (a full disk, a file the game may not replace). It
// takes no taps and stops nothing: the game goes on, and the next save tries again.
class SaveProblemNotice : public platform::Component {
public:
    static constexpr double kShownSeconds = 4.0;

    platform::Handle<platform::GameObject> banner;
    platform::Handle<platform::Label> text;

    void Update() override;

private:
    int seenFailures_ = 0;
    double hideAt_ = 0;
};

// Builds the notice, kept across every scene load.
void BuildSaveProblemNotice(platform::Engine& engine);

}  // namespace kippo::content
