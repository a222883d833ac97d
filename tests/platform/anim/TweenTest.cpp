/*
 * Runs tweens on simulated objects and checks where they stand, whether their handles are still
 * valid and how often completion was called. Tests start a tween, step the session by a known time
 * and compare with a position worked out by hand. Values along the way get a small tolerance,
 * while end values are mostly compared exactly, since a tween must land on its target and not
 * merely near it. Looping, pausing, killing, deactivated objects and the fixed physics step are
 * each covered in turn.
 */
#include "platform/anim/Tween.hpp"

#include <gtest/gtest.h>

#include "platform/anim/AnimStage.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using testing::AnimStage;

// Several of these numbers have no exact binary form, so a tween that only summed up small steps
// would be likely to miss start + offset in the last bits and fail the exact comparisons.
constexpr glm::vec3 kStart{1.25f, -3.5f, 0.1f};
constexpr glm::vec3 kOffset{7.3f, 2.9f, -0.7f};

struct MoveCase {
    const char* what;
    TweenOptions options;
    TweenSpace space;
};

class RelativeMove : public ::testing::TestWithParam<MoveCase> {};

// A platform that moves by an offset must stand exactly on start + offset when it arrives, or
// repeated moves would drift off the level's grid.
TEST_P(RelativeMove, EndsExactlyAtStartPlusOffsetAndCompletesOnce) {
    AnimStage stage;
    // An offset parent makes local and world positions differ, so mixing up the two spaces shows.
    GameObject& parent = stage.Object("Level", {0.5f, 0.5f, 0});
    GameObject& mover = stage.engine.CreateObject("Platform", &parent);
    mover.transform().SetLocalPosition(kStart);
    TweenOptions options = GetParam().options;
    options.space = GetParam().space;
    int completed = 0;
    options.onComplete = [&] { ++completed; };
    Handle<Tween> tween = Tween::MoveBy(mover, kOffset, options);

    // Delay and run are stepped separately, so the start point is checked right at the end of the
    // delay.
    stage.session.Step(options.delay);
    EXPECT_EQ(mover.transform().localPosition(), kStart) << "nothing moves during the delay";
    stage.session.Step(options.time);
    // The parent is moved but not turned or scaled here, so subtracting its position brings a
    // world result back to the same numbers as a local one.
    glm::vec3 end = options.space == TweenSpace::World ? mover.transform().position() - parent.transform().position()
                                                       : mover.transform().localPosition();
    EXPECT_EQ(end, kStart + kOffset);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween) << "a finished tween removes itself";
    // Further frames must neither call completion again nor restart the tween.
    stage.session.Frames(10);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, RelativeMove,
    ::testing::Values(MoveCase{"linear", {.time = 1}, TweenSpace::Self},
                      MoveCase{"out back overshoots on the way", {.time = 0.75, .ease = Ease::OutBack}, TweenSpace::Self},
                      MoveCase{"in-out sine after a delay", {.time = 2, .delay = 0.5, .ease = Ease::InOutSine},
                               TweenSpace::Self},
                      MoveCase{"world axes under a parent", {.time = 1, .ease = Ease::InQuad}, TweenSpace::World}),
    [](const auto& info) { return testing::RowName(info.param.what); });

TEST(Tween, HalfWayAlongTheCurve) {
    AnimStage stage;
    GameObject& mover = stage.Object("Platform", kStart);
    Tween::MoveBy(mover, kOffset, {.time = 1, .ease = Ease::InQuad});
    stage.session.Step(0.5);
    // In quad at half time gives 0.5^2 = 0.25, so x stands at 1.25 + 7.3 / 4 = 3.075.
    glm::vec3 expected = kStart + kOffset * 0.25f;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mover.transform().position()[axis], expected[axis], 1e-5);
}

struct LoopCase {
    const char* what;
    LoopType loopType;
    // The total number of runs, not of repeats; 0 runs without end.
    int loops;
    // Time counted in runs of 0.5 s, so 1.2 means 0.6 s.
    double runsElapsed;
    float expectedShare;  // of the offset, from the start point
    bool stillRunning;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, PositionAfterSomeRuns) {
    const LoopCase& c = GetParam();
    AnimStage stage;
    GameObject& mover = stage.Object("Platform", kStart);
    bool completed = false;
    Handle<Tween> tween =
        Tween::MoveBy(mover, kOffset, {.time = 0.5, .loopType = c.loopType, .loops = c.loops,
                                       .onComplete = [&] { completed = true; }});
    stage.session.Step(c.runsElapsed * 0.5);
    glm::vec3 expected = kStart + kOffset * c.expectedShare;
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(mover.transform().position()[axis], expected[axis], 1e-4) << c.what;
    EXPECT_EQ(static_cast<bool>(tween), c.stillRunning);
    EXPECT_EQ(completed, !c.stillRunning);
    // While a tween is running its position only has to be close; once it has ended, the position
    // must match without tolerance.
    if (!c.stillRunning) EXPECT_EQ(mover.transform().position(), expected) << "the end is exact";
}

// Ping-pong turns round on each run. After 1.2 runs it is 0.2 into the way back, at a share of
// 0.8; after 40.2 it is 0.2 into a forward run, at 0.2. An even count therefore ends at the start
// and an odd one at the offset.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{"restart begins again from the start point", LoopType::Restart, 3, 1.5, 0.5f, true},
                      LoopCase{"restart ends at the offset", LoopType::Restart, 2, 2, 1, false},
                      LoopCase{"ping-pong comes back", LoopType::PingPong, 0, 1.2, 0.8f, true},
                      LoopCase{"ping-pong with an even count ends at the start", LoopType::PingPong, 2, 2, 0, false},
                      LoopCase{"ping-pong with an odd count ends at the offset", LoopType::PingPong, 3, 3, 1, false},
                      LoopCase{"endless ping-pong keeps going", LoopType::PingPong, 0, 40.2, 0.2f, true},
                      LoopCase{"no loop ignores the count", LoopType::None, 5, 1, 1, false}),
    [](const auto& info) { return testing::RowName(info.param.what); });

TEST(Tween, PauseHoldsAndResumeGoesOnWhereItStopped) {
    AnimStage stage;
    GameObject& mover = stage.Object("Platform");
    Handle<Tween> tween = Tween::MoveBy(mover, {6, 0, 0}, {.time = 1});
    stage.session.Step(0.5);
    tween->Pause();
    float x = mover.transform().position().x;
    // Two seconds is twice the tween's length, so counting paused time would finish it. It must go
    // on from 3, reach 4.5 a quarter second later and 6 after another.
    stage.session.Step(2);
    EXPECT_EQ(mover.transform().position().x, x);
    tween->Resume();
    stage.session.Step(0.25);
    EXPECT_NEAR(mover.transform().position().x, 4.5f, 1e-4);
    stage.session.Step(0.25);
    EXPECT_EQ(mover.transform().position().x, 6);
}

TEST(Tween, KillStopsWhereItStandsAndKillCompleteJumpsToTheEnd) {
    AnimStage stage;
    GameObject& a = stage.Object("A");
    GameObject& b = stage.Object("B");
    int completions = 0;
    auto count = [&] { ++completions; };
    Handle<Tween> stopped = Tween::MoveBy(a, {4, 0, 0}, {.time = 1, .onComplete = count});
    Handle<Tween> rushed = Tween::MoveBy(b, {4, 0, 0}, {.time = 1, .loopType = LoopType::PingPong, .loops = 2,
                                                        .onComplete = count});
    stage.session.Step(0.5);
    stopped->Kill();
    // Completing goes to the end of all the runs, not of the current one: two ping-pong runs end
    // at 0, although the object stands at about 2 now and its far point is 4.
    rushed->Kill(true);
    stage.session.Frames(1);
    EXPECT_NEAR(a.transform().position().x, 2, 1e-4);
    EXPECT_EQ(b.transform().position().x, 0) << "two ping-pong runs end back at the start";
    EXPECT_EQ(completions, 1) << "only the completed kill calls back";
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(rushed);
}

TEST(Tween, KillAllStopsEveryTweenOfTheObjectOnly) {
    AnimStage stage;
    GameObject& a = stage.Object("A");
    GameObject& b = stage.Object("B");
    Handle<Tween> moveA = Tween::MoveBy(a, {1, 0, 0}, {.time = 1});
    Handle<Tween> spinA = Tween::RotateBy(a, {0, 0, 90}, {.time = 1});
    Handle<Tween> moveB = Tween::MoveBy(b, {1, 0, 0}, {.time = 1});
    // Called before any frame has run, so the object must not have moved at all. Both its move and
    // its turn have to go, while the other object's tween lives on.
    Tween::KillAll(a);
    stage.session.Frames(2);
    EXPECT_FALSE(moveA);
    EXPECT_FALSE(spinA);
    EXPECT_TRUE(moveB);
    EXPECT_EQ(a.transform().position().x, 0);
}

TEST(Tween, StopsWithItsObject) {
    AnimStage stage;
    GameObject& doomed = stage.Object("Doomed");
    GameObject& parked = stage.Object("Parked");
    bool called = false;
    Handle<Tween> lost = Tween::MoveBy(doomed, {1, 0, 0}, {.time = 0.5, .onComplete = [&] { called = true; }});
    Handle<Tween> waiting = Tween::MoveBy(parked, {1, 0, 0}, {.time = 0.5});
    // Half of each tween's 0.5 s has passed when one object is destroyed and the other is switched
    // off.
    stage.session.Step(0.25);
    stage.engine.Destroy(doomed);
    parked.SetActive(false);
    float x = parked.transform().position().x;
    stage.session.Step(1);
    EXPECT_FALSE(lost);
    EXPECT_FALSE(called);
    EXPECT_TRUE(waiting) << "a deactivated object's tween waits";
    EXPECT_EQ(parked.transform().position().x, x);
    parked.SetActive(true);
    // The second spent inactive doesn't count, so exactly the remaining quarter second finishes
    // the move.
    stage.session.Step(0.25);
    EXPECT_EQ(parked.transform().position().x, 1);
}

// Each kind of tween lands exactly on its end value.
TEST(Tween, EveryKindEndsOnItsValue) {
    AnimStage stage;
    GameObject& object = stage.Object("Thing", {2, 2, 0});
    object.transform().SetLocalScale({1, 1, 1});
    float value = -1;
    // The four tweens share one object but end at 0.4, 0.6, 0.8 and 0.5 s, so those that finish
    // early must keep their end values while the others go on.
    Tween::MoveTo(object, {-3.3f, 8.1f, 0}, {.time = 0.4, .ease = Ease::OutCubic});
    Tween::ScaleTo(object, {0.3f, 2.7f, 1}, {.time = 0.6, .ease = Ease::InOutSine});
    // More than a full turn: a tween that took the shortest way would turn only 90 degrees. The
    // end at 450 reads back as 90.
    Tween::RotateBy(object, {0, 0, 450}, {.time = 0.8});
    // Out back shoots past 0.35 on its way, so the final call has to deliver the exact end value.
    Tween::Value(object, 10, 0.35f, [&](float v) { value = v; }, {.time = 0.5, .ease = Ease::OutBack});
    stage.session.Step(0.4);
    EXPECT_NEAR(object.transform().localEulerAngles().z, 225, 1e-3) << "half-way through 450 degrees";
    stage.session.Step(0.4);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(-3.3f, 8.1f, 0));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(0.3f, 2.7f, 1));
    EXPECT_NEAR(object.transform().localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(value, 0.35f);
}

// At half time scale a frame of 1/60 s holds 1/120 s of game time: the physics step comes every
// other frame, and a tween on it moves only then.
TEST(Tween, FixedStepTweenMovesOnlyOnPhysicsSteps) {
    AnimStage stage;
    stage.engine.time().timeScale = 0.5;
    GameObject& drawn = stage.Object("Drawn");
    GameObject& carried = stage.Object("Carried");
    Tween::MoveBy(drawn, {1, 0, 0}, {.time = 1});
    Tween::MoveBy(carried, {1, 0, 0}, {.time = 1, .step = TimeStep::Fixed});
    stage.session.Frames(1);
    EXPECT_GT(drawn.transform().position().x, 0);
    EXPECT_EQ(carried.transform().position().x, 0);
    stage.session.Frames(1);
    // Two frames add up to one physics step of 1/60 s, where both tweens have covered the same
    // time.
    EXPECT_NEAR(carried.transform().position().x, drawn.transform().position().x, 1e-6);
    // Together with the first two this makes 120 frames of 1/120 s, exactly the tweens' 1 s of
    // game time.
    stage.session.Frames(118);
    EXPECT_EQ(drawn.transform().position().x, 1);
    EXPECT_EQ(carried.transform().position().x, 1);
}

// The names differ from the enum: "loop" stands for Restart. A name that doesn't match gives an
// empty result, which a caller must tell apart from None.
TEST(Tween, LoopNamesAsLevelMapsWriteThem) {
    EXPECT_EQ(LoopTypeFromName("none"), LoopType::None);
    EXPECT_EQ(LoopTypeFromName("loop"), LoopType::Restart);
    EXPECT_EQ(LoopTypeFromName("pingPong"), LoopType::PingPong);
    EXPECT_FALSE(LoopTypeFromName("PingPong")) << "names are case-sensitive";
}

}  // namespace
}  // namespace kippo::platform
