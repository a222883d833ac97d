/*
 * Cuts a rope when an object with the matching tag touches this one, by trigger or by collision.
 * Both callbacks end in Cut, which disables the joints and passes ID to the controller on the
 * parent, if there is one.
 */
#include "game/mechanisms/ZoRopeCut.hpp"

#include "game/mechanisms/ZoRopeCutController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/FixedJoint2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void ZoRopeCut::OnTriggerEnter2D(platform::Collider& other) {
    Cut(other.gameObject());
}

void ZoRopeCut::OnCollisionEnter2D(const platform::Collision& collision) {
    if (collision.gameObject) Cut(*collision.gameObject);
}

void ZoRopeCut::Cut(const platform::GameObject& other) {
    if (!other.CompareTag(tag)) return;
    auto* hinge = gameObject().GetComponent<platform::HingeJoint2D>();
    // The disabled hinge marks the cut as done, so a later touch does not call the controller
    // again.
    if (!hinge || !hinge->enabled()) return;
    hinge->SetEnabled(false);
    if (platform::FixedJoint2D* load = BoxJoint.Get()) load->SetEnabled(false);
    platform::Transform* rope = transform().parent();
    if (auto* controller = rope ? rope->gameObject().GetComponent<ZoRopeCutController>() : nullptr)
        controller->StartDestroy(ID);
}

}  // namespace kippo::game
