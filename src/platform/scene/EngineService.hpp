#pragma once

namespace kippo::platform {

class Engine;

// A per-engine system that is not a component: the physics world, the audio mixer, the renderer.
// Made on first use by Engine::Service<T>() and destroyed after every scene object.
class EngineService {
public:
    virtual ~EngineService() = default;
    // After the components' fixed steps: physics steps its world and delivers its callbacks here.
    virtual void FixedStep(double fixedDeltaTime) {}
    // Step 6 of the frame, only when the frame is drawn.
    virtual void Draw() {}
    // After pending destructions and scene switches.
    virtual void EndOfFrame() {}
};

}  // namespace kippo::platform
