#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kippo::game {

// Coin and gem arithmetic. A wallet holds 0 to the largest int: an award to a full wallet keeps
// it full instead of wrapping round to a debt, and nothing takes it below empty.
struct Wallet {
    static int Add(int wallet, std::int64_t amount) {
        std::int64_t sum = std::int64_t{wallet} + amount;
        return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    }
};

}  // namespace kippo::game
