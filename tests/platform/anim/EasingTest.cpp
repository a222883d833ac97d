/*
 * Checks the easing curves as plain functions from time to progress. A table compares chosen
 * points with known values, and a sweep over the enum checks both ends of each curve and its name.
 */
#include "platform/anim/Easing.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimStage.hpp"

namespace kippo::platform {
namespace {

struct EasePoint {
    const char* what;
    Ease ease;
    double t;
    double expected;
};

class EasingPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasingPoints, ValueAtKeyPoint) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-9) << p.what;
}

// The in-out curves join two halves: in-out quad gives 2 * 0.25^2 = 0.125 at a quarter and 1 -
// 0.125 = 0.875 at three quarters. In back mirrors out back, so 1 - 1.0876975 gives its dip below
// 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingPoints,
    ::testing::Values(EasePoint{"linear is the identity", Ease::Linear, 0.3, 0.3},
                      EasePoint{"in quad starts slow", Ease::InQuad, 0.5, 0.25},
                      EasePoint{"out quad starts fast", Ease::OutQuad, 0.5, 0.75},
                      EasePoint{"in-out quad first half", Ease::InOutQuad, 0.25, 0.125},
                      EasePoint{"in-out quad second half", Ease::InOutQuad, 0.75, 0.875},
                      EasePoint{"in cubic", Ease::InCubic, 0.5, 0.125},
                      EasePoint{"out cubic", Ease::OutCubic, 0.5, 0.875},
                      EasePoint{"in-out cubic is symmetric", Ease::InOutCubic, 0.5, 0.5},
                      EasePoint{"in sine", Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
                      EasePoint{"out sine", Ease::OutSine, 0.5, std::sqrt(0.5)},
                      EasePoint{"in-out sine", Ease::InOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
                      EasePoint{"out back overshoots", Ease::OutBack, 0.5, 1.0876975},
                      EasePoint{"in back dips below 0", Ease::InBack, 0.5, -0.0876975},
                      EasePoint{"out bounce", Ease::OutBounce, 0.5, 0.765625},
                      EasePoint{"time below 0 is clamped", Ease::InOutCubic, -2, 0},
                      EasePoint{"time above 1 is clamped", Ease::OutBack, 3, 1}),
    [](const auto& info) { return testing::RowName(info.param.what); });

TEST(Easing, EveryCurveRunsFromZeroToOneAndItsNameReadsBack) {
    // Counts through the enum's integer values, so the curves must be numbered without gaps and
    // Punch must stay last; a curve added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
        Ease ease = static_cast<Ease>(i);
        std::string_view name = Easing::Name(ease);
        // Two curves sharing a name would fail here, since a name can read back as only one of
        // them.
        EXPECT_EQ(Easing::FromName(name), ease) << name;
        EXPECT_DOUBLE_EQ(Easing::Evaluate(ease, 0), 0) << name;
        // A punch is a jolt that comes back to rest; every other curve arrives.
        EXPECT_DOUBLE_EQ(Easing::Evaluate(ease, 1), ease == Ease::Punch ? 0 : 1) << name;
    }
    // An unknown name gives an empty result and no fallback curve.
    EXPECT_FALSE(Easing::FromName("easeInOutWobble"));
}

}  // namespace
}  // namespace kippo::platform
