#pragma once

#include "platform/physics/Collider.hpp"

namespace kippo::platform {

// A rectangle of `size` centred on the collider's offset.
class BoxCollider2D : public Collider {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);

protected:
    void BuildShapes(const Frame& toBody) override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace kippo::platform
