#include "game/mechanisms/ZoRopeCutController.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void ZoRopeCutController::StartDestroy(int val) {
    for (std::size_t i = static_cast<std::size_t>(std::max(val, 0)); i < dest.size(); ++i) {
        Destroy* link = dest[i].Get();
        if (!link) continue;
        platform::GameObject& object = link->gameObject();
        auto* body = object.GetComponent<platform::Rigidbody2D>();
        // Held still while its collider goes, so the falling piece does not knock into the cutter.
        if (body) body->SetKinematic(true);
        if (auto* collider = object.GetComponent<platform::Collider>()) collider->SetEnabled(false);
        if (body) body->SetKinematic(false);
        link->StartDestroy();
    }
}

}  // namespace kippo::game
