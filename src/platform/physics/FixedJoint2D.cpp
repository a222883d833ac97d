/*
 * Creates the Box2D weld joint between the two ends, rigid or springy.
 */
#include "platform/physics/FixedJoint2D.hpp"

#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace kippo::platform {

void FixedJoint2D::SetSpring(float frequencyHertz, float dampingRatio) {
    frequency_ = std::max(0.0f, frequencyHertz);
    dampingRatio_ = std::max(0.0f, dampingRatio);
    Rebuild();
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Ends& ends) {
    b2WeldJointDef def;
    SetEnds(def, ends);
    // Without a frequency the definition keeps its zero stiffness, which Box2D takes as rigid; the
    // conversion depends on both bodies' inertia.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, ends.a, ends.b);
    return world.CreateJoint(&def);
}

}  // namespace kippo::platform
