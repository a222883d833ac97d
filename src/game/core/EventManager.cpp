/*
 * Keeps listener lists by channel and name and calls them on Trigger. Subscribe, Trigger,
 * UnSubscribe and Remove find their list through Lookup, which tries a small table of recent names
 * before the channel's map. Lists are shared by count: Trigger holds one while walking it, and
 * changes go through ListRef::Writable, which copies a list that is held elsewhere. The recent
 * table points into the maps, so it has to be emptied before an entry is erased.
 */
#include "game/core/EventManager.hpp"

#include <algorithm>
#include <cstdint>

#include "game/core/GameManager.hpp"
#include "game/core/MessageBox.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::game {

EventManager::EventManager() = default;

EventManager::~EventManager() { RemoveAll(); }

EventManager::EventMap* EventManager::MapOf(EnumUtil::EventTye eventType) {
    switch (eventType) {
        case EnumUtil::GAME_EVENT: return &GameEvents;
        case EnumUtil::INPUT_EVENT: return &InputEvents;
        case EnumUtil::PLAYER_EVENT: return &PlayerEvents;
        case EnumUtil::LEVEL_EVENT: return &LevelEvents;
        case EnumUtil::ENEMY_EVENT: return &EnemyEvents;
    }
    return nullptr;
}

const EventManager::EventMap* EventManager::MapOf(EnumUtil::EventTye eventType) const {
    // Casting const away is harmless here: the other overload only picks an address and changes
    // nothing.
    return const_cast<EventManager*>(this)->MapOf(eventType);
}

EventManager::ListenerList& EventManager::ListRef::Writable() {
    // With two holders, the bus and one dispatch, the bus's reference moves to a fresh copy while
    // the dispatch keeps the old list, which is deleted when the dispatch lets go.
    if (shared_->holders > 1) *this = ListRef(shared_->listeners);
    return shared_->listeners;
}

// Without a GameManager nothing is registered. Calling it again is harmless, as names already
// present keep their listeners.
void EventManager::Init() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    Register(EnumUtil::GAME_EVENT, manager->GameStateEvents);
    Register(EnumUtil::INPUT_EVENT, manager->InputEvents);
    Register(EnumUtil::PLAYER_EVENT, manager->PlayerEvents);
    Register(EnumUtil::LEVEL_EVENT, manager->LevelEvents);
    Register(EnumUtil::ENEMY_EVENT, manager->EnemyEvents);
}

// A name already there keeps its listeners: registering again changes nothing.
void EventManager::Register(EnumUtil::EventTye eventType, std::string_view eventName) {
    EventMap* map = MapOf(eventType);
    if (!map || map->find(eventName) != map->end()) return;
    map->emplace(std::string(eventName), ListRef());
}

void EventManager::Register(EnumUtil::EventTye eventType, const std::vector<std::string>& eventNames) {
    for (const std::string& name : eventNames) Register(eventType, name);
}

bool EventManager::IsRegistered(EnumUtil::EventTye eventType, std::string_view eventName) const {
    const EventMap* map = MapOf(eventType);
    return map && map->find(eventName) != map->end();
}

EventManager::ListRef* EventManager::Lookup(EnumUtil::EventTye eventType, std::string_view eventName,
                                           const char* errorBefore, const char* errorAfter) {
    const int channel = static_cast<int>(eventType);
    // The slot comes from the text's address, the channel and the length. Two names that fall into
    // the same slot replace each other there, which costs a map search but gives no wrong answer.
    Recent& recent = recent_[((reinterpret_cast<std::uintptr_t>(eventName.data()) >> 3) ^
                              static_cast<std::uintptr_t>(channel) ^ eventName.size()) %
                             kRecent];
    // The same address can hold different text later, for example in a reused buffer, so the cheap
    // comparisons come first and the text itself is compared last.
    if (recent.entry && recent.text == eventName.data() && recent.length == eventName.size() &&
        recent.channel == channel && recent.entry->first == eventName) [[likely]]
        return &recent.entry->second;
    return LookupByName(eventType, eventName, errorBefore, errorAfter, recent);
}

EventManager::ListRef* EventManager::LookupByName(EnumUtil::EventTye eventType, std::string_view eventName,
                                                 const char* errorBefore, const char* errorAfter, Recent& recent) {
    EventMap* map = MapOf(eventType);
    if (!map) return nullptr;  // not one of the five channels: ignored without a word
    auto it = map->find(eventName);
    if (it == map->end()) {
        MessageBox::ShowError(errorBefore + std::string(eventName) + errorAfter);
        return nullptr;
    }
    // The pointer to the entry stays good while the map grows, because an unordered_map does not
    // move its elements on a rehash; only erasing the entry ends it.
    recent = {eventName.data(), eventName.size(), static_cast<int>(eventType), &*it};
    return &it->second;
}

void EventManager::Subscribe(EnumUtil::EventTye eventType, std::string_view eventName, VoidEvents Event) {
    // Duplicates are kept: a listener subscribed twice is called twice and needs two UnSubscribe
    // calls.
    if (auto* list = Lookup(eventType, eventName, "----------- Event with Name", " not Exist"))
        list->Writable().push_back(Event);
}

namespace {

// Out of the way of the dispatch, which runs on every event of every frame.
[[gnu::noinline]] void TraceEvent(EnumUtil::EventTye eventType, std::string_view eventName) {
    platform::Trace::Write("event", {{"channel", static_cast<int>(eventType)}, {"name", eventName}});
}

}  // namespace

void EventManager::Trigger(EnumUtil::EventTye eventType, std::string_view eventName) {
    auto* list = Lookup(eventType, eventName, "----------- Event with Name ", " not available");
    if (!list) return;
    // Comes before the check for listeners, so an event nobody listens to is traced too.
    if (platform::Trace::enabled()) TraceEvent(eventType, eventName);
    if ((*list)->empty()) return;
    // Holding the list keeps it as it is now, whatever the listeners do to the bus.
    ListRef listeners = *list;
    // Uses only the held copy: a listener may remove this very name, after which the pointer from
    // Lookup is no longer valid.
    for (const VoidEvents& listener : *listeners) listener();
}

void EventManager::UnSubscribe(EnumUtil::EventTye eventType, std::string_view EventName, VoidEvents Event) {
    auto* list = Lookup(eventType, EventName, "-----------Event with Name ", " not available");
    if (!list) return;
    const ListenerList& current = **list;
    // Searches from the back, so of several equal listeners the one added last goes and the
    // earlier ones keep their place.
    auto last = std::find(current.rbegin(), current.rend(), Event);
    if (last == current.rend()) return;
    // A reverse iterator's base lies one past its element: for A, B, A and a search for A, base is
    // 3 and the offset 2. It is kept as a number because Writable may switch to a copy, where
    // iterators into the old list are of no use.
    auto offset = std::distance(current.begin(), last.base()) - 1;
    ListenerList& writable = list->Writable();
    writable.erase(writable.begin() + offset);
}

void EventManager::Remove(EnumUtil::EventTye eventType, std::string_view EventName) {
    if (Lookup(eventType, EventName, "----------- Event with Name ", " not available")) {
        ForgetRecent();
        // The find cannot miss, since Lookup has just found the name in this channel.
        MapOf(eventType)->erase(MapOf(eventType)->find(EventName));
    }
}

void EventManager::RemoveAll() {
    ForgetRecent();
    for (EventMap* map : {&GameEvents, &InputEvents, &PlayerEvents, &LevelEvents, &EnemyEvents}) map->clear();
}

// Searches the map directly rather than through Lookup, so asking about an unknown name shows no
// error.
int EventManager::ListenerCount(EnumUtil::EventTye eventType, std::string_view eventName) const {
    const EventMap* map = MapOf(eventType);
    if (!map) return -1;
    auto it = map->find(eventName);
    return it == map->end() ? -1 : static_cast<int>(it->second->size());
}

int EventManager::TotalListenerCount() const {
    int total = 0;
    for (const EventMap* map : {&GameEvents, &InputEvents, &PlayerEvents, &LevelEvents, &EnemyEvents}) {
        for (const auto& [name, list] : *map) total += static_cast<int>(list->size());
    }
    return total;
}

}  // namespace kippo::game
