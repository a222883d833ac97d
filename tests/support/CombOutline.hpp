#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace kippo::testing {

// A concave outline of about `corners` corners: a comb of teeth 0.2 m apart, 1 m high, on a 1 m
// base. Every tooth is concave, the hard case for splitting an outline into convex pieces.
inline std::vector<glm::vec2> CombOutline(int corners) {
    std::vector<glm::vec2> comb;
    const int teeth = (corners - 3) / 2;
    for (int i = 0; i < teeth; ++i) {
        comb.push_back({i * 0.2f, 1.0f});
        comb.push_back({i * 0.2f + 0.1f, 2.0f});
    }
    comb.push_back({teeth * 0.2f, 1.0f});
    comb.push_back({teeth * 0.2f, 0.0f});
    comb.push_back({0.0f, 0.0f});
    return comb;
}

}  // namespace kippo::testing
