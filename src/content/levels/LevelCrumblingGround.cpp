#include "content/levels/LevelCrumblingGround.hpp"

#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelPlace.hpp"
#include "game/mechanisms/SelfDestroy.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void LevelCrumblingGround::OnEnable() {
    if (ground_.Get()) return;  // still there: its own switch-on gives it another clock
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
