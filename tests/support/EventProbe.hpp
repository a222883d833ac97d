/*
 * Subscribes one small listener per requested event to the current bus, and each listener appends
 * its event's name to one shared list that tests read directly or through Count. The bus must
 * exist before the probe is made; otherwise the missing bus is reported for each event and nothing
 * is heard.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameManager.hpp"

namespace kippo::testing {

// Listens to the given bus events and notes each one heard, in order, as "Name".
class EventProbe {
public:
    using Channel = game::EnumUtil::EventTye;

    explicit EventProbe(std::vector<std::pair<Channel, std::string>> events) {
        for (auto& [channel, name] : events) {
            Ear& ear = ears_.emplace_back(Ear{channel, std::move(name), &heard});
            if (game::EventManager* bus = game::CurrentBus()) {
                bus->Subscribe(channel, ear.name, Listener(ear));
            } else {
                game::ReportNoBus(ear.name);
            }
        }
    }
    ~EventProbe() {
        // The bus is looked up again because it may have gone before the probe; then there is
        // nothing to leave.
        game::EventManager* bus = game::CurrentBus();
        for (Ear& ear : ears_) {
            if (bus) bus->UnSubscribe(ear.channel, ear.name, Listener(ear));
        }
    }
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    // Names alone are compared, so the same name on two channels is counted together.
    int Count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }

    std::vector<std::string> heard;

private:
    struct Ear {
        Channel channel;
        std::string name;
        std::vector<std::string>* journal;
        void Heard() { journal->push_back(name); }
    };
    static game::VoidEvents Listener(Ear& ear) { return game::VoidEvents(&ear, &Ear::Heard); }

    std::deque<Ear> ears_;  // stable addresses: the bus holds pointers to them
};

}  // namespace kippo::testing
