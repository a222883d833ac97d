#pragma once

#include <cstdint>

namespace kippo::platform {

// The engine's clock. Components read time only from here, never from the wall clock, so
// pause, time scale and headless runs behave the same. All values are in seconds.
struct Time {
    static constexpr double kFixedDeltaTime = 1.0 / 60.0;

    double time = 0;                // game time: the sum of scaled frame times
    double unscaledTime = 0;        // the sum of unscaled frame times
    double deltaTime = 0;           // this frame's scaled time; the fixed step inside a fixed step
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = kFixedDeltaTime;
    double timeScale = 1;           // 0 freezes game time, fixed steps and timed waits
    double fixedTime = 0;           // game time of the last fixed step
    std::int64_t frameCount = 0;    // frames begun since start
    double interpolation = 0;       // share of a fixed step left over, for drawing between steps
    bool inFixedStep = false;
};

}  // namespace kippo::platform
