#include "content/KeepUpright.hpp"

#include "platform/scene/Transform.hpp"

namespace kippo::content {

// After the physics steps and before drawing, so the face is drawn upright on every frame.
void KeepUpright::LateUpdate() {
    transform().SetRotation({1, 0, 0, 0});
}

}  // namespace kippo::content
