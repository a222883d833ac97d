/*
 * Calls listeners in the order they were added, working from a snapshot of ids and looking each
 * one up again, so the list may change during an Emit.
 */
#include "platform/anim/Signal.hpp"

#include <algorithm>

#include "platform/scene/Handle.hpp"

namespace kippo::platform {

int Signal::Add(Listener listener, const Object* owner) {
    int id = nextId_++;
    entries_.push_back({id, std::make_shared<Listener>(std::move(listener)), owner != nullptr,
                        owner ? owner->Watch() : std::weak_ptr<const void>{}});
    return id;
}

void Signal::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// Entries whose owner is gone do not count, even before Emit erases them.
bool Signal::empty() const {
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const Entry& e) { return !e.owned || !e.ownerLife.expired(); });
}

void Signal::Emit() {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.ownerLife.expired(); });
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || (it->owned && it->ownerLife.expired())) continue;
        // This copy keeps the function alive if the listener removes itself while running; the
        // iterator may be invalid by then.
        std::shared_ptr<Listener> listener = it->listener;
        (*listener)();
    }
}

}  // namespace kippo::platform
