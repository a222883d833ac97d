/*
 * Computes ease curves as stateless functions of t and converts between curves and their text
 * names. Evaluate settles both ends first, so the formulas only have to hold strictly between 0
 * and 1. Many out and in-out forms are derived from an in curve by Out and InOut, so changing an
 * in curve changes its relatives too. One table serves both name lookups.
 */
#include "platform/anim/Easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kippo::platform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // overshoot of about 10 %

// Four parabolas of equal steepness, the first three each reaching 1 where the next begins, at
// 1/d, 2/d and 2.5/d. Later ones are shifted to their low point and raised: t = 0.5 falls in the
// second and gives 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The power term grows the swing towards t = 1, and the sine repeats every 0.3 of t.
double InElastic(double t) {
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}

// The same curve as Out(InElastic, t), written out directly.
double OutElastic(double t) {
    return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}

// Builds the out and in-out forms from an in curve.
template <class In>
double Out(In in, double t) {
    // Turns the curve half round: for a square, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}
template <class In>
double InOut(In in, double t) {
    // Each half runs the in curve at double speed and half height, meeting at 0.5: a square gives
    // 0.125 at t = 0.25 and 0.875 at 0.75.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double Power(double t, int n) { return std::pow(t, n); }
double InSine(double t) { return 1 - std::cos(t * kPi / 2); }
// Gives about 0.001 at t = 0, not 0; Evaluate's early return supplies the exact start.
double InExpo(double t) { return std::pow(2, 10 * t - 10); }
// Needs t within -1..1, or the root is of a negative number.
double InCirc(double t) { return 1 - std::sqrt(1 - t * t); }
// Dips to about -0.1 near t = 0.42, which Out turns into an overshoot to about 1.1.
double InBack(double t) { return (kBack + 1) * t * t * t - kBack * t * t; }

struct NamedEase {
    std::string_view name;
    Ease ease;
};
// A new curve needs a row here and a larger size; without a row it still evaluates, but Name
// reports it as "linear".
constexpr std::array<NamedEase, 33> kNames{{
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad}, {"easeOutQuad", Ease::OutQuad}, {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic}, {"easeOutCubic", Ease::OutCubic}, {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart}, {"easeOutQuart", Ease::OutQuart}, {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint}, {"easeOutQuint", Ease::OutQuint}, {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine}, {"easeOutSine", Ease::OutSine}, {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo}, {"easeOutExpo", Ease::OutExpo}, {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc}, {"easeOutCirc", Ease::OutCirc}, {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBack", Ease::InBack}, {"easeOutBack", Ease::OutBack}, {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic}, {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
    {"easeInBounce", Ease::InBounce}, {"easeOutBounce", Ease::OutBounce}, {"easeInOutBounce", Ease::InOutBounce},
    {"spring", Ease::Spring},
    {"punch", Ease::Punch},
}};

}  // namespace

double Easing::Evaluate(Ease ease, double t) {
    // The ends are exact whatever the formula rounds to, so an eased move lands on its target.
    if (t <= 0) return 0;
    if (t >= 1) return ease == Ease::Punch ? 0 : 1;
    // Fixes the exponent, as Out and InOut call their curve with one argument.
    auto quad = [](double x) { return Power(x, 2); };
    auto cubic = [](double x) { return Power(x, 3); };
    auto quart = [](double x) { return Power(x, 4); };
    auto quint = [](double x) { return Power(x, 5); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return quad(t);
        case Ease::OutQuad: return Out(quad, t);
        case Ease::InOutQuad: return InOut(quad, t);
        case Ease::InCubic: return cubic(t);
        case Ease::OutCubic: return Out(cubic, t);
        case Ease::InOutCubic: return InOut(cubic, t);
        case Ease::InQuart: return quart(t);
        case Ease::OutQuart: return Out(quart, t);
        case Ease::InOutQuart: return InOut(quart, t);
        case Ease::InQuint: return quint(t);
        case Ease::OutQuint: return Out(quint, t);
        case Ease::InOutQuint: return InOut(quint, t);
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Out(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(InCirc, t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOut(InBack, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut([](double x) { return 1 - OutBounce(1 - x); }, t);
        // At t = 0.4 the cosine is -1 and the value about 1.195; the powers of 1 - t then shrink
        // the swing.
        case Ease::Spring:
            // A damped spring that overshoots and settles on 1.
            return 1 - std::cos(t * kPi * 2.5) * std::pow(1 - t, 2.2) * (1 - t);
        // The divisor is the highest value of the product above it, reached near t = 0.133, which
        // scales the peak to 1.
        case Ease::Punch:
            // Jolts out to a peak of 1 early and swings back to rest, dying away.
            return std::sin(t * kPi * 3.5) * (1 - t) / 0.862;
    }
    return t;
}

// The match is exact, including case; an unknown name gives nullopt, leaving the fallback to the
// caller.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const NamedEase& entry : kNames) {
        if (entry.name == name) return entry.ease;
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    for (const NamedEase& entry : kNames) {
        if (entry.ease == ease) return entry.name;
    }
    return "linear";
}

}  // namespace kippo::platform
