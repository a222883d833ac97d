/*
 * Turns physics contacts into bus events, filtered by tag and by the state of the level. Both
 * contact callbacks go through TagExist and then TriggerEvent, where the mute flag is tested. The
 * level handlers only flip that flag, so direct calls of TriggerEvent are muted as well.
 */
#include "game/core/ZoEventEmmiter.hpp"

#include <algorithm>

#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void ZoEventEmmiter::OnEnable() {
    // A disabled emitter hears no level events, so the flag may be stale; each enabling starts
    // unmuted.
    DisableTrigger = false;
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoEventEmmiter::OnLevelFailed);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoEventEmmiter::OnLevelRevive);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoEventEmmiter::OnLevelComplete);
}

void ZoEventEmmiter::OnDisable() {
    // Each call must name the same object and method as in OnEnable, or the listener would not
    // match and would stay.
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &ZoEventEmmiter::OnLevelFailed);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoEventEmmiter::OnLevelRevive);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &ZoEventEmmiter::OnLevelComplete);
}

void ZoEventEmmiter::OnLevelFailed() {
    DisableTrigger = true;
}

void ZoEventEmmiter::OnLevelRevive() {
    DisableTrigger = false;
}

void ZoEventEmmiter::OnLevelComplete() {
    DisableTrigger = true;
}

bool ZoEventEmmiter::TagExist(std::string_view tag) const {
    return std::find(PlayerTags.begin(), PlayerTags.end(), tag) != PlayerTags.end();
}

void ZoEventEmmiter::TriggerEvent() {
    // Without game:: the name would find this parameterless member instead of the bus function.
    if (!DisableTrigger) game::TriggerEvent(eventType, eventName);
}

void ZoEventEmmiter::OnTriggerEnter2D(platform::Collider& other) {
    if (TagExist(other.gameObject().tag())) TriggerEvent();
}

void ZoEventEmmiter::OnCollisionEnter2D(const platform::Collision& collision) {
    if (TagExist(collision.gameObject->tag())) TriggerEvent();
}

}  // namespace kippo::game
