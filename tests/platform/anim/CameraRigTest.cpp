/*
 * Drives a camera rig and a camera shake through simulated frames and checks the camera's
 * position, view height and roll. Tests move a ball or change a rig setting, run one or more
 * frames so that the rig takes it up, and then compare. Smoothing is off unless a test asks for
 * it, which makes most positions predictable after a single frame. The shake tests at the end put
 * both components on one camera and check that the shake adds to the pose without disturbing the
 * position being followed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/AnimStage.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using testing::AnimStage;

// Refers to an object created on the stage, so the stage must outlive it. With the default smooth
// time of 0 the rig reaches its aim within one frame.
struct LevelCamera {
    explicit LevelCamera(AnimStage& stage, float smoothTime = 0) : object(stage.Object("LevelCamera", {0, 0, -10})) {
        camera = &object.AddComponent<Camera>();
        rig = &object.AddComponent<CameraRig>();
        rig->smoothTime = smoothTime;
    }
    glm::vec2 centre() const { return glm::vec2(object.transform().position()); }

    GameObject& object;
    Camera* camera;
    CameraRig* rig;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

struct FollowCase {
    const char* what;
    struct Target {
        glm::vec2 position;
        // Weights for the x and y axes, averaged separately. An axis whose weights are all 0 is
        // held where it is.
        float horizontal, vertical;
        glm::vec2 offset;
    };
    std::vector<Target> targets;
    glm::vec2 expected;
};

class CameraFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollow, AimsAtTheInfluenceWeightedTargets) {
    const FollowCase& c = GetParam();
    AnimStage stage;
    LevelCamera cam(stage);
    // Starts away from the origin, so an axis held at -1 or 2 can't be mistaken for one reset to
    // 0.
    cam.object.transform().SetPosition({-1, 2, -10});
    for (const auto& t : c.targets) {
        GameObject& ball = stage.Object("Ball", {t.position, 0});
        // The 0 is the transition duration: the target counts in full from the first frame.
        cam.rig->AddTarget(ball, t.horizontal, t.vertical, 0, t.offset);
    }
    stage.session.Frames(2);
    ExpectNear(cam.centre(), c.expected, 1e-5f, c.what);
    EXPECT_EQ(cam.object.transform().position().z, -10) << "depth is left alone";
}

// Each axis is the weighted average of position plus offset. In the weighted case x is (3 * 0 + 1
// * 8) / 4 = 2 and y is (0 + 8) / 2 = 4. Where one target pulls y, x is (0 + 10) / 2 = 5, while y
// comes from the first target alone.
INSTANTIATE_TEST_SUITE_P(
    CameraRig, CameraFollow,
    ::testing::Values(
        FollowCase{"one ball with the five unit lead", {{{3, 4}, 1, 1, {5, 0}}}, {8, 4}},
        FollowCase{"no vertical influence holds the height", {{{3, 4}, 1, 0, {0, 0}}}, {3, 2}},
        FollowCase{"no influence at all holds both", {{{3, 4}, 0, 0, {0, 0}}}, {-1, 2}},
        FollowCase{"two targets share x, one pulls y", {{{0, 6}, 1, 1, {0, 0}}, {{10, -6}, 1, 0, {0, 0}}}, {5, 6}},
        FollowCase{"influence weighs the average", {{{0, 0}, 3, 1, {0, 0}}, {{8, 8}, 1, 1, {0, 0}}}, {2, 4}},
        FollowCase{"no targets: the camera stays", {}, {-1, 2}}),
    [](const auto& info) { return testing::RowName(info.param.what); });

TEST(CameraRig, SmoothFollowClosesInSteadilyAndTheSameAtAnyFrameRate) {
    std::vector<glm::vec2> ends;
    for (double frame : {1.0 / 60, 1.0 / 30}) {
        AnimStage stage;
        // With a smooth time of 0.25 the distance left after t seconds is e^(-t / 0.25) of the
        // first one. That depends on elapsed time and not on the number of frames, so both rates
        // must end in the same place.
        LevelCamera cam(stage, 0.25f);
        GameObject& ball = stage.Object("Ball", {10, -4, 0});
        cam.rig->AddTarget(ball);
        float last = 1e9f;
        // The small allowance keeps rounding in the summed t from adding a frame beyond 1 s.
        for (double t = 0; t < 1 - 1e-9; t += frame) {
            stage.engine.StepFrame(frame);
            float distance = glm::length(cam.centre() - glm::vec2(10, -4));
            // Strictly less: the camera must get closer on each frame, with no standstill and no
            // overshoot that swings back.
            EXPECT_LT(distance, last);
            last = distance;
        }
        ends.push_back(cam.centre());
        stage.session.Step(3);
        ExpectNear(cam.centre(), {10, -4}, 1e-3f, "converged");
    }
    // After 1 s, 1 - e^-4 of the way: about 9.82 of 10 along x.
    ExpectNear(ends[0], {10 * (1 - std::exp(-4.0f)), -4 * (1 - std::exp(-4.0f))}, 1e-3f);
    ExpectNear(ends[0], ends[1], 1e-4f, "30 and 60 frames a second agree");
}

TEST(CameraRig, TransitionDurationEasesTheAimOver) {
    AnimStage stage;
    LevelCamera cam(stage);
    GameObject& ball = stage.Object("Ball", {8, 0, 0});
    // Smoothing is off, so the delay comes from the 1 s transition alone: the aim slides from the
    // resting place at 0 to the ball at 8 and passes 4 at half time.
    cam.rig->AddTarget(ball, 1, 1, 1.0);
    stage.session.Step(0.5);
    ExpectNear(cam.centre(), {4, 0}, 1e-3f, "half-way through an in-out curve is half-way");
    stage.session.Step(0.5);
    ExpectNear(cam.centre(), {8, 0}, 1e-5f);
}

// The level's end drops the ball at once: the trailing camera stops dead. With a duration it
// glides on towards where it was heading and comes smoothly to rest.
TEST(CameraRig, RemovingAllTargetsStopsTheCamera) {
    AnimStage stage;
    // Both cameras trail the same ball, so they differ only in how their targets are removed.
    LevelCamera now(stage, 0.3f);
    LevelCamera slow(stage, 0.3f);
    GameObject& ball = stage.Object("Ball");
    now.rig->AddTarget(ball);
    slow.rig->AddTarget(ball);
    // Moves the ball 0.1 along x each frame and, when given a list, notes how far the slow camera
    // moved in that frame.
    auto roll = [&](int frames, std::vector<float>* steps) {
        for (int frame = 0; frame < frames; ++frame) {
            float before = slow.centre().x;
            ball.transform().Translate({0.1f, 0, 0});
            stage.session.Frames(1);
            if (steps) steps->push_back(slow.centre().x - before);
        }
    };
    // Half a second of rolling gives both cameras some speed, without which stopping and gliding
    // would look alike.
    roll(30, nullptr);
    now.rig->RemoveAllTargets();
    slow.rig->RemoveAllTargets(1.0);
    EXPECT_TRUE(now.rig->targets().empty());
    // Read before another frame runs, so even one frame of further travel would show.
    glm::vec2 stopped = now.centre();
    std::vector<float> steps;
    // 90 frames are 1.5 s, well past the 1 s glide, so the last step has to be exactly 0.
    roll(90, &steps);
    EXPECT_EQ(now.centre(), stopped) << "at once: it stays where it was";
    EXPECT_GT(steps.front(), 0.01f) << "over a second: it glides on";
    EXPECT_LT(steps[30], steps[5]) << "slowing down";
    EXPECT_EQ(steps.back(), 0) << "and stops";
    // The ball has rolled 120 frames and stands at about 12, so the camera must have stayed below
    // about 7.
    EXPECT_LT(slow.centre().x, ball.transform().position().x - 5) << "without following the ball any more";
}

TEST(CameraRig, FollowingSwitchedOffHoldsTheCamera) {
    AnimStage stage;
    LevelCamera cam(stage);
    GameObject& ball = stage.Object("Ball", {1, 1, 0});
    cam.rig->AddTarget(ball);
    stage.session.Frames(1);
    // The target stays on the rig. While following is off the ball's jump is ignored; once it is
    // on again the camera reaches the ball in a single frame, since smoothing is off.
    cam.rig->SetFollowing(false);
    ball.transform().SetPosition({9, 9, 0});
    stage.session.Frames(5);
    EXPECT_EQ(cam.centre(), glm::vec2(1, 1));
    cam.rig->SetFollowing(true);
    stage.session.Frames(1);
    EXPECT_EQ(cam.centre(), glm::vec2(9, 9));
}

TEST(CameraRig, TakesAMoveFromElsewhereAsItsNewRestingPlace) {
    AnimStage stage;
    LevelCamera cam(stage);
    stage.session.Frames(1);
    // The rig has no target here and must adopt the new place. Holding on to the centre it had in
    // the first frame would pull the camera back.
    cam.object.transform().SetPosition({30, 4, -10});
    stage.session.Frames(3);
    EXPECT_EQ(cam.centre(), glm::vec2(30, 4));
}

// A level 110 x 20 units with a view 10 high: the camera stops at the ends at any screen width,
// follows again as soon as the ball comes back, and centres a level narrower than the view.
TEST(CameraRig, BoundsKeepTheWholeViewInsideAtAnyScreenSize) {
    struct Case {
        glm::ivec2 screen;
        float halfWidth;  // of the view, in world units
    };
    // The half width is the half height of 5 times the aspect ratio: about 8.89 for 16:9 and 11.11
    // for 2400 x 1080. The 960 x 720 screen is 4:3, which would give 6.67, yet it expects the same
    // 8.89 as 16:9.
    for (Case c : {Case{{1280, 720}, 5 * 16.0f / 9}, Case{{2400, 1080}, 5 * 2400.0f / 1080}, Case{{960, 720}, 5 * 16.0f / 9}}) {
        AnimStage stage;
        stage.engine.Service<Screen>().SetSize(c.screen);
        LevelCamera cam(stage);
        cam.rig->SetBounds({0, 0}, {110, 20});
        GameObject& ball = stage.Object("Ball", {-3, -40, 0});
        cam.rig->AddTarget(ball, 1, 1, 0, {5, 0});
        stage.session.Frames(1);
        // Ball and lead ask for {2, -40}; the nearest centre that keeps the view inside is half a
        // view from the left and bottom edges.
        ExpectNear(cam.centre(), {c.halfWidth, 5}, 1e-3f, "past the left end and below the bottom");
        ball.transform().SetPosition({200, 4, 0});
        stage.session.Frames(1);
        // The aim of 205 is cut to 110 less half the view, and the height of 4 is raised to 5.
        ExpectNear(cam.centre(), {110 - c.halfWidth, 5}, 1e-3f, "past the right end");
        ball.transform().SetPosition({50, 8, 0});
        stage.session.Frames(1);
        ExpectNear(cam.centre(), {55, 8}, 1e-3f, "inside: plain following");
        // Both axes are now smaller than the view, so the lowest allowed centre lies above the
        // highest and no clamp could satisfy both; the middle {3, 2} is used.
        cam.rig->SetBounds({0, 0}, {6, 4});
        stage.session.Frames(1);
        ExpectNear(cam.centre(), {3, 2}, 1e-3f, "a level smaller than the view is centred");
    }
}

// A ball thrown up faster than the camera eases stays clear of the top panels: once it comes
// within the margin the camera rises with it. One added outside the margins is eased in as
// before, never jumped to.
TEST(CameraRig, FrameMarginsKeepAFastTargetInsideWithoutAJump) {
    AnimStage stage;
    LevelCamera cam(stage, 0.18f);
    // Margins are shares of the view's size. With a view 10 high, a top margin of 0.3 lets the
    // ball rise at most 10 * 0.2 = 2 above the centre.
    cam.rig->SetFrameMargins({.top = 0.3f, .bottom = 0.15f, .sides = 0.1f});
    GameObject& ball = stage.Object("Ball");
    cam.rig->AddTarget(ball);
    stage.session.Frames(1);
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // 25 units a second. Easing alone would trail by roughly 25 * 0.18 = 4.5, so the margin of
        // 2 really has to take hold.
        ball.transform().Translate({0, 25.0f / 60, 0});
        stage.session.Frames(1);
        highest = std::max(highest, ball.transform().position().y - cam.centre().y);
    }
    EXPECT_NEAR(highest, 10 * (0.5f - 0.3f), 1e-3f) << "held at the margin, 3 m clear of the top";

    // Put far below and to the left of the view: eased towards, as without margins.
    ball.transform().SetPosition({-30, 0, 0});
    // The share of the distance covered in one frame, about 8.8 percent. The distance shrinks from
    // then on, so this first step must be the largest; a jump to bring the ball inside the margins
    // would exceed it.
    float firstStep = glm::length(glm::vec2(-30, 0) - cam.centre()) * (1 - std::exp(-1.0f / 60 / 0.18f));
    float largestStep = 0;
    // Two seconds are about 11 smooth times, which leaves far less than the tolerance checked at
    // the end.
    for (int frame = 0; frame < 120; ++frame) {
        glm::vec2 before = cam.centre();
        stage.session.Frames(1);
        largestStep = std::max(largestStep, glm::length(cam.centre() - before));
    }
    EXPECT_LE(largestStep, firstStep + 1e-3f) << "no frame moves more than the easing's first step";
    ExpectNear(cam.centre(), {-30, 0}, 1e-2f);
}

// The view widens by the scale but never shows past the bounds, and comes back exactly.
TEST(CameraRig, ViewScaleWidensTheViewWithinTheBounds) {
    AnimStage stage;
    LevelCamera cam(stage);
    cam.camera->viewHeight = 10;
    GameObject& ball = stage.Object("Ball", {50, 6, 0});
    cam.rig->AddTarget(ball);
    cam.rig->SetViewScale(1.3f);
    stage.session.Frames(1);
    EXPECT_NEAR(cam.camera->viewHeight, 13, 1e-4f);
    // The wanted height of 13 exceeds the level's 12, so the height is capped and the view is
    // centred on y = 6.
    cam.rig->SetBounds({0, 0}, {110, 12});
    stage.session.Frames(1);
    EXPECT_NEAR(cam.camera->viewHeight, 12, 1e-4f) << "no taller than the level";
    ExpectNear(cam.centre(), {50, 6}, 1e-4f);
    // A scale below 1 counts as 1, giving 10 and not 5.
    cam.rig->SetViewScale(0.5f);
    stage.session.Frames(1);
    EXPECT_EQ(cam.camera->viewHeight, 10) << "never narrower than the usual view";
    // The rig must take this as the height it scales from: 8 * 1.25 = 10. Scaling the old 10 would
    // give 12.5, cut to 12 by the bounds.
    cam.camera->viewHeight = 8;  // a new usual view, set from elsewhere
    cam.rig->SetViewScale(1.25f);
    stage.session.Frames(1);
    EXPECT_NEAR(cam.camera->viewHeight, 10, 1e-4f);
    cam.rig->SetViewScale(1);
    stage.session.Frames(1);
    // Exact, so the usual height has to be kept aside; dividing the scaled one back could leave a
    // rounding error.
    EXPECT_EQ(cam.camera->viewHeight, 8);
}

TEST(CameraRig, DestroyedTargetIsDropped) {
    AnimStage stage;
    LevelCamera cam(stage);
    GameObject& ball = stage.Object("Ball", {4, 0, 0});
    cam.rig->AddTarget(ball);
    stage.session.Frames(1);
    // The target is never removed by hand: the rig itself has to drop it and leave the camera
    // where it last stood.
    stage.engine.Destroy(ball);
    stage.session.Frames(2);
    EXPECT_TRUE(cam.rig->targets().empty());
    EXPECT_EQ(cam.centre(), glm::vec2(4, 0));
}

// Records the camera pose through one shake.
std::vector<glm::vec3> ShakeRun(double extraShakeAt = -1) {
    AnimStage stage;
    LevelCamera cam(stage);
    cam.object.transform().SetPosition({5, 1, -10});
    CameraShake& shake = cam.object.AddComponent<CameraShake>();
    shake.duration = 0.5;
    shake.strength = {0.4f, 0.3f};
    shake.vibrato = 14;
    shake.randomness = 60;
    shake.rotation = 3;
    stage.session.Frames(1);
    shake.Shake();
    std::vector<glm::vec3> poses;
    // 40 frames last about 0.67 s, longer than the 0.5 s shake, so the list ends with the camera
    // at rest.
    for (int frame = 0; frame < 40; ++frame) {
        if (extraShakeAt >= 0 && frame == static_cast<int>(extraShakeAt * 60)) shake.Shake();
        stage.session.Frames(1);
        glm::vec3 p = cam.object.transform().position();
        // Packs x, y and the roll in degrees into one vector, which lets whole runs be compared at
        // once.
        poses.push_back({p.x, p.y, cam.object.transform().localEulerAngles().z});
    }
    return poses;
}

TEST(CameraShake, ShakesThenComesBackExactlyToRest) {
    AnimStage stage;
    LevelCamera cam(stage);
    GameObject& ball = stage.Object("Ball", {5, 1, 0});
    cam.rig->AddTarget(ball);
    CameraShake& shake = cam.object.AddComponent<CameraShake>();
    shake.rotation = 4;
    stage.session.Frames(1);
    shake.Shake();
    float largest = 0;
    float largestRoll = 0;
    for (int frame = 0; frame < 30; ++frame) {
        stage.session.Frames(1);
        largest = std::max(largest, glm::length(cam.centre() - glm::vec2(5, 1)));
        float roll = cam.object.transform().localEulerAngles().z;
        // Angles may read from 0 to 360, so a roll of -3 appears as 357; the smaller of the two
        // distances gives 3.
        largestRoll = std::max(largestRoll, std::min(roll, 360 - roll));
    }
    EXPECT_GT(largest, 0.1f);
    // The two axes together may reach the length of the strength vector, but not pass it.
    EXPECT_LE(largest, glm::length(shake.strength) + 1e-4f);
    EXPECT_GT(largestRoll, 1);
    EXPECT_FALSE(shake.shaking());
    // Exact on purpose: a remainder of any size would build up over repeated shakes.
    EXPECT_EQ(cam.centre(), glm::vec2(5, 1));
    EXPECT_EQ(cam.object.transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(cam.rig->centre(), glm::vec2(5, 1)) << "the followed position never saw the shake";
}

TEST(CameraShake, TheSameShakeOnEveryRun) {
    std::vector<glm::vec3> first = ShakeRun();
    std::vector<glm::vec3> second = ShakeRun();
    // Compares floats bit for bit in effect, so the shake's randomness has to repeat identically
    // from one run to the next.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, ShakeRun(0.1)) << "a second shake adds to the first";
    EXPECT_EQ(first.back(), glm::vec3(5, 1, 0));
}

}  // namespace
}  // namespace kippo::platform
