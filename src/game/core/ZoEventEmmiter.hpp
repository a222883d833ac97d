#pragma once

#include <string>
#include <string_view>

#include "game/core/EnumUtil.hpp"
#include "game/core/EventEmmiter.hpp"

namespace kippo::game {

// Raises `eventName` on channel `eventType` whenever a collider whose object's tag is in
// PlayerTags enters its trigger or starts touching it, as often as that happens. Between a
// level failure and the revive, and after the level was completed, it stays silent: a ball
// rolling on into a pit after the goal must not fail a finished level.
class ZoEventEmmiter : public EventEmmiter {
public:
    EnumUtil::EventTye eventType = EnumUtil::GAME_EVENT;
    std::string eventName;
    bool DisableTrigger = false;  // set by the level events, not by the editor

    void TriggerEvent();
    bool TagExist(std::string_view tag) const;

    void OnLevelFailed();
    void OnLevelRevive();
    void OnLevelComplete();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;
};

}  // namespace kippo::game
