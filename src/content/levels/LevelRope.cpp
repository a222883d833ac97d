/*
 * Hangs a rope as a chain of hinged links, ties a load to the lowest one and builds the rope anew
 * after a level revive. The controller's dest list is the shared state: HangRope clears and
 * refills it from top to bottom, TieLoad walks it to reach the links, and Restore uses it to
 * remove them. The rope object therefore needs its ZoRopeCutController before HangRope runs, and
 * TieLoad must follow HangRope.
 */
#include "content/levels/LevelRope.hpp"

#include <cmath>
#include <vector>

#include "content/levels/LevelLook.hpp"
#include "game/core/GameManager.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/mechanisms/Destroy.hpp"
#include "game/mechanisms/ZoRopeCut.hpp"
#include "game/mechanisms/ZoRopeCutController.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/FixedJoint2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;

constexpr float kLinkMass = 0.4f;   // kilograms: light enough to swing, heavy enough to hold a crate
constexpr float kLinkWidth = 0.2f;  // metres: what the ball has to touch

}  // namespace

void HangRope(GameObject& rope, const RopeShape& shape) {
    platform::Engine& engine = rope.engine();
    auto* controller = rope.GetComponent<game::ZoRopeCutController>();
    controller->dest.clear();
    // The count divides here, so it has to be at least 1. From (0, 10) to (0, 8) with 4 links a
    // step is (0, -0.5), and the link centres lie at y 9.75, 9.25, 8.75 and 8.25.
    glm::vec2 step = (shape.bottom - shape.top) / static_cast<float>(shape.links);
    float length = glm::length(step);
    float angle = glm::degrees(std::atan2(step.y, step.x)) + 90.0f;  // a link's own y runs up the rope
    Rigidbody2D* above = nullptr;
    for (int i = 0; i < shape.links; ++i) {
        GameObject& link = engine.CreateObject("Link " + std::to_string(i), &rope);
        link.transform().SetPosition({shape.top + step * (static_cast<float>(i) + 0.5f), 0.0f});
        link.transform().SetEulerAngles({0.0f, 0.0f, angle});
        auto& body = link.AddComponent<Rigidbody2D>();
        body.SetMass(kLinkMass);
        auto& collider = link.AddComponent<platform::BoxCollider2D>();
        collider.SetSize({kLinkWidth, length});
        collider.SetTrigger(true);  // the ball passes through the rope, cutting it
        auto& hinge = link.AddComponent<platform::HingeJoint2D>();
        // The hinge sits at the link's upper end, where the link above stops; the first link has
        // none above it and passes null.
        hinge.SetAnchor({0.0f, length * 0.5f});
        hinge.SetConnectedBody(above);
        LevelLook::RopeLink(link, length);
        auto& removal = link.AddComponent<game::Destroy>();
        removal.Life = shape.life;
        removal.FadeIntensity = shape.fadeIntensity;
        controller->dest.emplace_back(removal);
        auto& cut = link.AddComponent<game::ZoRopeCut>();
        cut.tag = shape.tag;
        // dest was cleared first and gains one entry a link, so ID is also the link's index there.
        cut.ID = i;
        above = &body;
    }
}

void TieLoad(GameObject& rope, platform::FixedJoint2D& load) {
    Rigidbody2D* last = nullptr;
    for (const auto& link : rope.GetComponent<game::ZoRopeCutController>()->dest) {
        // Links that are gone are skipped, so the load is tied to the lowest one left, or to null
        // when none is.
        if (!link.Get()) continue;
        GameObject& object = link->gameObject();
        object.GetComponent<game::ZoRopeCut>()->BoxJoint = load;
        last = object.GetComponent<Rigidbody2D>();
    }
    load.SetConnectedBody(last);
}

void LevelRopeRestore::OnEnable() {
    game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelRopeRestore::OnLevelRevive);
}

void LevelRopeRestore::OnDisable() {
    game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelRopeRestore::OnLevelRevive);
}

void LevelRopeRestore::OnLevelRevive() {
    platform::FixedJoint2D* joint = load.Get();
    auto* reset = joint ? joint->gameObject().GetComponent<game::OnReviveReseter>() : nullptr;
    if (!reset) return;  // a load left where it fell keeps its rope as it is
    // The load's own delay is used, so that rope and load come back together.
    Invoke("Restore", reset->AfterTime, [this] { Restore(); });
}

void LevelRopeRestore::Restore() {
    platform::FixedJoint2D* joint = load.Get();
    // Looked up afresh, because the load or its reseter can have gone during the wait.
    auto* reset = joint ? joint->gameObject().GetComponent<game::OnReviveReseter>() : nullptr;
    if (!reset) return;
    // The old links go at once, cut or whole, so two ropes never hang together.
    for (const auto& link : gameObject().GetComponent<game::ZoRopeCutController>()->dest) {
        if (game::Destroy* removal = link.Get()) {
            removal->gameObject().SetActive(false);
            engine().Destroy(removal->gameObject());
        }
    }
    // The joint is off while the load is moved back, so that it does not pull against its old
    // link; it goes on again once the new rope is tied.
    joint->SetEnabled(false);
    reset->OnReset();
    if (auto* body = joint->gameObject().GetComponent<Rigidbody2D>()) body->SetAngularVelocity(0);
    engine().BuildBatch([&] {
        HangRope(gameObject(), shape);
        TieLoad(gameObject(), *joint);
        joint->SetEnabled(true);
    });
}

}  // namespace kippo::content
