#pragma once

#include "platform/scene/Engine.hpp"

namespace kippo::platform {

// Drives an engine with the headless clock: every frame is exactly 1/60 s. Shared by tests,
// benchmarks and tools so they all see the same frames as `kipporoll --headless`.
class Stepper {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Stepper(Engine& engine) : engine_(engine) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.StepFrame(kFrame);
    }
    // Runs whole frames until `seconds` more of unscaled time have passed.
    void Step(double seconds) {
        double end = engine_.time().unscaledTime + seconds;
        while (engine_.time().unscaledTime + 1e-9 < end) engine_.StepFrame(kFrame);
    }
    // Runs frames until `done` holds or `maxSeconds` passed; true if it held.
    template <class Condition>
    bool StepUntil(Condition done, double maxSeconds) {
        double end = engine_.time().unscaledTime + maxSeconds;
        while (!done()) {
            if (engine_.time().unscaledTime + 1e-9 >= end) return false;
            engine_.StepFrame(kFrame);
        }
        return true;
    }
    double Now() const { return engine_.time().unscaledTime; }
    double GameTime() const { return engine_.time().time; }

private:
    Engine& engine_;
};

}  // namespace kippo::platform
