#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Component;

// The on-screen controls by name ("Hud/Jump", "MainMenu/Play"). Pointer, keys, controller
// and scripts all press a control through here, so they share one path and one set of rules.
//
// Each press comes from a holder: a finger, the mouse, one key, one controller button, the
// script. A control stays down while any holder keeps it down, so holding Left with a finger
// and with the A key, then lifting one, keeps it pressed.
class Controls : public EngineService {
public:
    using Holder = std::int64_t;
    static constexpr Holder kScript = -1;
    static constexpr Holder kFocus = -2;  // Enter on the focused button of a menu
    static constexpr Holder kMouse = -3;
    // Fingers are 0, 1, 2... in the order they touched.
    static Holder Finger(int slot) { return slot; }
    static Holder Key(std::int32_t keyCode) { return (Holder{1} << 40) + keyCode; }
    static Holder PadButton(int button) { return (Holder{2} << 40) + button; }
    static Holder PadStick(int direction) { return (Holder{3} << 40) + direction; }

    // Presses (true) or releases a control for a holder. A press returns false when the control
    // is not on screen or not interactable; a release always succeeds (releasing what is not
    // held does nothing).
    using Setter = std::function<bool(bool pressed, Holder holder)>;

    enum class Result {
        Done,
        Ignored,  // the control exists but is hidden or switched off
        Unknown,  // no live control has that name
    };

    explicit Controls(Engine&) {}

    // The control lives as long as its owner. A name may be registered by several owners (a
    // menu copy a later scene brings along): presses go to the latest one that takes them.
    void Register(std::string name, Component& owner, Setter set);
    void Unregister(std::string_view name, const Component& owner);
    // A release reaches every live owner of the name, so whichever was pressed lets go.
    Result Set(std::string_view name, bool pressed, Holder holder = kScript);
    // Live control names, sorted.
    std::vector<std::string> Names() const;
    // A control made only when it is needed (an ad's close button, a ball's power button) is
    // named here by what will make it, so the list of every control has it before it is shown.
    void Declare(std::string name) { seen_.insert(std::move(name)); }
    // Every name registered or declared since the engine started, sorted, whether or not it lives.
    std::vector<std::string> NamesSeen() const { return {seen_.begin(), seen_.end()}; }

    // Told when a named control goes down (its first holder) or up (its last), whatever pressed
    // it: the recorder of the player's actions listens here.
    using Observer = std::function<void(std::string_view name, bool pressed)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void NoteChange(std::string_view name, bool pressed) {
        if (observer_ && !name.empty()) observer_(name, pressed);
    }

private:
    struct Entry {
        std::string name;
        Handle<Component> owner;
        Setter set;
    };
    std::vector<Entry> entries_;
    std::set<std::string> seen_;
    Observer observer_;
};

}  // namespace kippo::platform
