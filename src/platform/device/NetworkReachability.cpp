/*
 * Answers whether the network could be used, from a forced answer, else a probe, else the
 * machine's own interfaces and routing tables. The machine's answer needs both a live interface
 * and a default route.
 */
#include "platform/device/NetworkReachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kippo::platform {
namespace {

bool HasLiveInterface() {
    ifaddrs* list = nullptr;
    // A failed listing counts as no live interface, so the answer is unreachable.
    if (getifaddrs(&list) != 0) return false;
    bool live = false;
    for (ifaddrs* entry = list; entry && !live; entry = entry->ifa_next) {
        unsigned flags = entry->ifa_flags;
        live = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return live;
}

// /proc/net/route (IPv4) and /proc/net/ipv6_route list the kernel's routes; a default route has
// destination 0 and prefix length 0.
bool HasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string device, destination, gateway, flags, refCnt, use, metric, mask;
        if (fields >> device >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask &&
            destination == "00000000" && mask == "00000000")
            return true;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, next, metric, refCnt, use, flags, device;
        // The address is 32 hex digits (128 bits). The kernel can list an unreachable default
        // route on "lo", which leads nowhere and must not count.
        if (fields >> destination >> prefix >> source >> sourcePrefix >> next >> metric >> refCnt >> use >> flags >>
                device &&
            destination == std::string(32, '0') && prefix == "00" && device != "lo")
            return true;
    }
    return false;
}

}  // namespace

bool NetworkReachability::MachineHasRoute() {
    return HasLiveInterface() && HasDefaultRoute();
}

bool NetworkReachability::IsReachable() const {
    // A forced false is still an answer, distinct from no force at all, and wins over the probe.
    if (forced_) return *forced_;
    return probe_ ? probe_() : MachineHasRoute();
}

}  // namespace kippo::platform
