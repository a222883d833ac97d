#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Component;

// The on-screen controls by name ("Hud/Jump", "MainMenu/Play"). Pointer, keys, controller
// and scripts all press a control through here, so they share one path and one set of rules.
class Controls : public EngineService {
public:
    using Setter = std::function<void(bool pressed)>;

    explicit Controls(Engine&) {}

    // The control lives as long as its owner; a later registration of the same name wins.
    void Register(std::string name, Component& owner, Setter set);
    // False when no live control has that name.
    bool Set(std::string_view name, bool pressed);
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        Handle<Component> owner;
        Setter set;
    };
    std::vector<Entry> entries_;
};

}  // namespace kippo::platform
