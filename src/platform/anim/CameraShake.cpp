#include "platform/anim/CameraShake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/Easing.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::platform {

void CameraShake::Awake() { random_.seed(seed); }

float CameraShake::Uniform(float low, float high) {
    // Our own scaling of the raw draw: the standard distributions differ between libraries, and a
    // shake must be the same everywhere.
    double unit = static_cast<double>(random_()) / 4294967296.0;
    return low + static_cast<float>(unit) * (high - low);
}

void CameraShake::Shake() {
    Plan plan{engine().time().time, std::max(0.0, duration), std::clamp(smoothness, 0.0f, 1.0f), {}};
    int swings = std::max(1, static_cast<int>(std::ceil(std::max(0.0f, vibrato) * plan.duration)));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    plan.points.push_back({glm::vec2(0), 0});
    float direction = angle;
    for (int i = 0; i < swings; ++i) {
        if (i > 0) direction += 180 + Uniform(-spread, spread);
        // Each swing is weaker than the last, so the shake dies away instead of stopping dead.
        float fade = 1 - static_cast<float>(i) / static_cast<float>(swings);
        float r = glm::radians(direction);
        glm::vec2 position{std::cos(r) * strength.x * fade, std::sin(r) * strength.y * fade};
        plan.points.push_back({position, rotation * fade * (i % 2 == 0 ? 1.0f : -1.0f)});
    }
    plan.points.push_back({glm::vec2(0), 0});
    shakes_.push_back(std::move(plan));
}

CameraShake::Offset CameraShake::At(const Plan& plan, double elapsed) {
    size_t segments = plan.points.size() - 1;
    double length = plan.duration / static_cast<double>(segments);
    size_t i = std::min(segments - 1, static_cast<size_t>(elapsed / length));
    double u = (elapsed - static_cast<double>(i) * length) / length;
    const Point& from = plan.points[i];
    const Point& to = plan.points[i + 1];
    double f = u >= plan.smoothness ? 1.0 : Easing::Evaluate(Ease::InOutSine, u / plan.smoothness);
    return {from.position + (to.position - from.position) * static_cast<float>(f),
            from.roll + (to.roll - from.roll) * static_cast<float>(f)};
}

CameraShake::Offset CameraShake::Sample(double now) {
    // The tolerance absorbs summed frame times: a 0.5 s shake is over on the 30th frame.
    std::erase_if(shakes_, [now](const Plan& p) { return now - p.start + 1e-9 >= p.duration; });
    Offset sum;
    for (const Plan& plan : shakes_) {
        Offset o = At(plan, std::max(0.0, now - plan.start));
        sum.position += o.position;
        sum.roll += o.roll;
    }
    return sum;
}

}  // namespace kippo::platform
