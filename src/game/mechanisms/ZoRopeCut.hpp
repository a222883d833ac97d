#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class FixedJoint2D;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {

// On each link of a rope. When an object tagged `tag` touches the link, the rope breaks here:
// the link's hinge lets go, the load's joint `BoxJoint` lets go, and the rope's controller drops
// the links from this one (`ID`) to the end. A link whose hinge is already off cuts no more.
class ZoRopeCut : public platform::Component {
public:
    std::string tag;
    platform::Handle<platform::FixedJoint2D> BoxJoint;
    int ID = 0;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;

private:
    void Cut(const platform::GameObject& other);
};

}  // namespace kippo::game
