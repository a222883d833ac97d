#pragma once

#include <array>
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
    // A listener list shared with the dispatches walking it: a change while one walks it copies
    // it first. The bus lives on the game's one thread, so the count needs no atomic steps.
    struct Shared {
        ListenerList listeners;
        int holders = 0;
    };
    class ListRef {
    public:
        ListRef() : shared_(new Shared) { shared_->holders = 1; }
        explicit ListRef(ListenerList listeners) : ListRef() { shared_->listeners = std::move(listeners); }
        ListRef(const ListRef& other) : shared_(other.shared_) { ++shared_->holders; }
        ListRef& operator=(ListRef other) {
            std::swap(shared_, other.shared_);
            return *this;
        }
        ~ListRef() {
            if (--shared_->holders == 0) delete shared_;
        }
        const ListenerList& operator*() const { return shared_->listeners; }
        const ListenerList* operator->() const { return &shared_->listeners; }
        // The list to change: a copy of its own first when a dispatch still walks it.
        ListenerList& Writable();

    private:
        Shared* shared_;
    };
    using EventMap = std::unordered_map<std::string, ListRef, NameHash, std::equal_to<>>;
    // Names recently asked for, by where their text lies: the game names its events with the
    // same literals every time, so most lookups need no hashing of the name. Each hit is checked
    // against the name's text; any name removed empties it.
    struct Recent {
        const char* text = nullptr;
        size_t length = 0;
        int channel = -1;
        EventMap::value_type* entry = nullptr;
    };
    static constexpr size_t kRecent = 64;

    EventMap* MapOf(EnumUtil::EventTye eventType);
    // The listener list of a registered name; null (after reporting errorBefore + name + errorAfter
    // when the channel is valid) otherwise. Each operation has its own wording of the error.
    // (The wordings are plain C strings so that every argument travels in a register.)
    inline ListRef* Lookup(EnumUtil::EventTye eventType, std::string_view eventName, const char* errorBefore,
                           const char* errorAfter);
    // The map's answer when the recent names do not have it; it then joins them.
    [[gnu::noinline]] ListRef* LookupByName(EnumUtil::EventTye eventType, std::string_view eventName,
                                            const char* errorBefore, const char* errorAfter, Recent& recent);
    const EventMap* MapOf(EnumUtil::EventTye eventType) const;
    void ForgetRecent() { recent_.fill({}); }

    std::array<Recent, kRecent> recent_{};
    EventMap GameEvents;
    EventMap InputEvents;
    EventMap PlayerEvents;
    EventMap LevelEvents;
    EventMap EnemyEvents;
};

}  // namespace kippo::game
