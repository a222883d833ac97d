#include "content/levels/LevelCrumblingGround.hpp"

#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelPlace.hpp"
#include "game/mechanisms/SelfDestroy.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void LevelCrumblingGround::OnEnable() {
    // A ground left from an earlier switch-on still runs that first clock and would crumble
    // early under a ball that passes the switch again after a revive: lay a fresh one instead.
    if (platform::GameObject* old = ground_.Get()) {
        old->SetActive(false);
        engine().Destroy(*old);
        ground_.Reset();
    }
    engine().BuildBatch([this] {
        platform::GameObject& made = engine().CreateObject("Ground", &gameObject());
        AddShape(made, object, false);
        LevelLook::CrumblingBlock(made, LocalOutline(object));
        auto& removal = made.AddComponent<game::SelfDestroy>();
        removal.autoDestroy = object.Bool("autoDestroy");
        removal.Life = object.Float("Life");
        ground_ = made;
    });
}

}  // namespace kippo::content
