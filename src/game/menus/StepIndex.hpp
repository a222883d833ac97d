#pragma once

namespace kippo::game {

// One step through a carousel of `count` entries, wrapping at both ends: the last comes before
// the first. `count` must be positive.
inline int StepIndex(int index, int step, int count) {
    return ((index + step) % count + count) % count;
}

}  // namespace kippo::game
