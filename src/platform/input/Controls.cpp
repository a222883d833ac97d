/*
 * Keeps a list of named setters, each tied to an owner, and sends presses and releases to them.
 * List order matters: a press tries the newest entry first, a release goes to all that match.
 */
#include "platform/input/Controls.hpp"

#include <algorithm>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

void Controls::Register(std::string name, Component& owner, Setter set) {
    // Registering again replaces the owner's old entry and moves it to the back, making it the
    // newest. Entries of dead owners go too.
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || (e.owner == &owner && e.name == name); });
    seen_.insert(name);
    entries_.push_back({std::move(name), Handle<Component>(owner), std::move(set)});
}

void Controls::Unregister(std::string_view name, const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name && e.owner.Get() == &owner; });
}

Controls::Result Controls::Set(std::string_view name, bool pressed, Holder holder) {
    // Setters may register controls (a press that opens a menu), so walk a copy.
    std::vector<Entry> matches;
    for (const Entry& e : entries_) {
        if (e.name == name && e.owner) matches.push_back(e);
    }
    if (matches.empty()) return Result::Unknown;
    if (!pressed) {
        for (const Entry& e : matches) {
            // Checked again, since an earlier setter may have destroyed this owner.
            if (e.owner) e.set(false, holder);
        }
        return Result::Done;
    }
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        // A setter that returns false passes the press on to the next older owner.
        if (it->owner && it->set(true, holder)) return Result::Done;
    }
    return Result::Ignored;
}

std::vector<std::string> Controls::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (e.owner) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace kippo::platform
