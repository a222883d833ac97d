#pragma once

#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

class Transform;
class UiRect;

// Lays the shown children of its object side by side, in their order, `gap` canvas units apart
// and centred as a whole on x = 0 of their anchor, so that hiding one of them (a button that
// does not apply now) closes the row up around its middle instead of leaving a hole. Only the
// children's x moves; each keeps its height. Children without a UiRect take no room.
class RowLayout : public Component {
public:
    float gap = 30;

    // Lays the row out now; it does so by itself after every frame and when it is switched on.
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

private:
    std::vector<std::pair<Transform*, const UiRect*>> shown_;  // kept from frame to frame: no allocation a frame
};

}  // namespace kippo::platform
