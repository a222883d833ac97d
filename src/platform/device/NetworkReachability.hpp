#pragma once

#include <functional>
#include <optional>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {

// Whether the machine could reach the network now. It only looks at the machine's own state
// (an interface that is up and a default route through it); nothing is ever sent. Scripts
// (`network down`, `network up`) and tests force the answer from then on.
class NetworkReachability : public EngineService {
public:
    using Probe = std::function<bool()>;

    explicit NetworkReachability(Engine&) {}

    bool IsReachable() const;
    // Every later answer is `reachable`, whatever the machine says.
    void Force(bool reachable) { forced_ = reachable; }
    void StopForcing() { forced_.reset(); }
    // Replaces the look at the machine.
    void SetProbe(Probe probe) { probe_ = std::move(probe); }

    // The machine's answer: some interface other than loopback is up and running, and the
    // routing table has a default route through an interface.
    static bool MachineHasRoute();

private:
    std::optional<bool> forced_;
    Probe probe_;
};

}  // namespace kippo::platform
