#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/EnumUtil.hpp"
#include "game/core/VoidEvents.hpp"
#include "platform/scene/EngineService.hpp"

namespace kippo::game {

// The event bus: five channels of named events without data. Names are registered by Init()
// from the GameManager's five lists; every operation on a name that is not registered in the
// given channel reports through MessageBox and changes nothing. Channel values outside 0..4
// are ignored silently.
//
// Trigger calls the listeners synchronously, in the order they subscribed. It walks the list
// as it was when the call began: listeners added or removed meanwhile take effect from the next
// Trigger. A listener may trigger other events; they are dispatched completely first.
//
// One bus serves the whole run: it is a service of the engine, there from the engine's start
// and gone after the last scene object, so every component reaches the same bus whenever it is
// enabled or disabled. The GameManager registers its names into it when enabled.
class EventManager : public platform::EngineService {
public:
    using ListenerList = std::vector<VoidEvents>;

    EventManager();
    explicit EventManager(platform::Engine&) {}
    ~EventManager() override;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void Init();
    void Subscribe(EnumUtil::EventTye eventType, std::string_view eventName, VoidEvents Event);
    void Trigger(EnumUtil::EventTye eventType, std::string_view eventName);
    void UnSubscribe(EnumUtil::EventTye eventType, std::string_view EventName, VoidEvents Event);
    void Remove(EnumUtil::EventTye eventType, std::string_view EventName);
    void RemoveAll();

    // Registers a name with no listeners (what Init does for each name of the lists).
    void Register(EnumUtil::EventTye eventType, std::string_view eventName);
    void Register(EnumUtil::EventTye eventType, const std::vector<std::string>& eventNames);
    bool IsRegistered(EnumUtil::EventTye eventType, std::string_view eventName) const;
    // Listeners of a name, or -1 when it is not registered; for checks and tests.
    int ListenerCount(EnumUtil::EventTye eventType, std::string_view eventName) const;
    int TotalListenerCount() const;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // Lists are shared with running dispatches: a change while one walks a list copies it first.
    using EventMap = std::unordered_map<std::string, std::shared_ptr<ListenerList>, NameHash, std::equal_to<>>;

    EventMap* MapOf(EnumUtil::EventTye eventType);
    // The listener list of a registered name; null (after reporting errorBefore + name + errorAfter
    // when the channel is valid) otherwise. Each operation has its own wording of the error.
    std::shared_ptr<ListenerList>* Lookup(EnumUtil::EventTye eventType, std::string_view eventName,
                                          std::string_view errorBefore, std::string_view errorAfter);
    const EventMap* MapOf(EnumUtil::EventTye eventType) const;
    static ListenerList& Writable(std::shared_ptr<ListenerList>& list);

    EventMap GameEvents;
    EventMap InputEvents;
    EventMap PlayerEvents;
    EventMap LevelEvents;
    EventMap EnemyEvents;
};

}  // namespace kippo::game
