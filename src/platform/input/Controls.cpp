#include "platform/input/Controls.hpp"

#include <algorithm>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

void Controls::Register(std::string name, Component& owner, Setter set) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name || !e.owner; });
    entries_.push_back({std::move(name), Handle<Component>(owner), std::move(set)});
}

bool Controls::Set(std::string_view name, bool pressed) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->name != name || !it->owner) continue;
        Setter set = it->set;  // the setter may register controls
        set(pressed);
        return true;
    }
    return false;
}

std::vector<std::string> Controls::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (e.owner) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kippo::platform
