#pragma once

#include <optional>
#include <string_view>

namespace kippo::platform {

// Ease curves shared by tweens, keyframes, the camera rig and cinematics. Every curve maps 0 to 0
// and 1 to 1; Back, Elastic and Spring overshoot in between, Punch is a jolt that ends at 0 (a
// move with it comes back to where it began).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
    Punch,
};

class Easing {
public:
    // The curve's value at t, with t clamped to 0..1.
    static double Evaluate(Ease ease, double t);

    // Names as level maps write them: "linear", "easeInQuad", "easeOutBack", "spring", "punch"...
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace kippo::platform
