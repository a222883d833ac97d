/*
 * Plays an Animator through a small state machine on a headless stage and reads back the current
 * state, the object's x position and a count of end events. Each clip moves x through its own
 * range, so a position shows both which state plays and how far it has got. Conditions set by a
 * test take effect on a later frame, so a step follows each trigger, bool or float before the
 * state is checked. Times are chosen from the clip lengths: 1 s for the entry and the move, 0.5 s
 * for standing, 0.25 s for hurt.
 */
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "platform/anim/AnimStage.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using testing::AnimStage;

// The empty track path addresses the animated object itself, and x runs from the given value to
// one more over the clip. The event sits exactly on the clip's end, so it has to fire before an
// end transition leaves the state.
std::shared_ptr<const AnimationClip> Clip(const char* name, double duration, float x, const char* event = nullptr) {
    auto clip = std::make_shared<AnimationClip>(name, duration);
    clip->AddTrack("", AnimationChannel::PositionX, {{0, x}, {duration, x + 1}});
    if (event) clip->AddEvent(duration, event);
    return clip;
}

// The boss's movement: an entry that leads to standing, three special moves by trigger that end
// with an event and go back to standing, and a hurt state from anywhere while "hurt" is on.
std::shared_ptr<AnimatorController> BossMoves() {
    auto moves = std::make_shared<AnimatorController>();
    // Nothing marks a start state; the tests see this one, added first, play when the animator is
    // switched on.
    moves->AddState("Entry", Clip("Entry", 1, 0));
    moves->AddState("Stand", Clip("Stand", 0.5, 10), true);
    moves->AddState("SpecialMove1", Clip("Move1", 1, 20, "AnimationFinished"));
    moves->AddState("Hurt", Clip("Hurt", 0.25, 30), true);
    moves->AddTransition("Entry", "Stand").AtEnd();
    moves->AddTransition("Stand", "SpecialMove1").Trigger("SpecialMove1");
    moves->AddTransition("SpecialMove1", "Stand").AtEnd();
    // An empty source name makes the transition leave from any state.
    moves->AddTransition("", "Hurt").If("hurt");
    // Both conditions must hold: "hurt" off and "calm" strictly above 0.5.
    moves->AddTransition("Hurt", "Stand").IfNot("hurt").Greater("calm", 0.5f);
    return moves;
}

// The boss object with its movement attached but switched off, so a test decides when the entry
// begins.
struct Boss {
    explicit Boss(AnimStage& stage) : object(stage.Object("DonutKing")) {
        stage.engine.BuildBatch([&] {
            animator = &object.AddComponent<Animator>();
            animator->controller = BossMoves();
            animator->SetEnabled(false);  // switched on when the entry begins
        });
        // The listener captures this, so a Boss must stay at its address as long as the stage is
        // stepped.
        animator->AddEventListener("AnimationFinished", [this] { ++finished; });
    }
    // Switches the movement on, lets the entry lead to standing, and asks for the first move.
    void StandThenAskForMove(AnimStage& stage, double standing) {
        animator->SetEnabled(true);
        // The entry takes 1 s, so "standing" is the time then spent in Stand. The trigger is set
        // after the last frame, so it is still pending on return and the caller must step to see
        // it taken.
        stage.session.Step(1 + standing);
        animator->SetTrigger("SpecialMove1");
    }
    GameObject& object;
    Animator* animator = nullptr;
    int finished = 0;
};

TEST(Animator, SwitchingOnPlaysTheEntryThenEndTransitionsFollow) {
    AnimStage stage;
    Boss boss(stage);
    // Longer than the entry lasts, so an animator that ran while off would have moved on.
    stage.session.Step(2);
    EXPECT_EQ(boss.animator->currentState(), "") << "off: nothing plays";
    EXPECT_EQ(boss.object.transform().position().x, 0);
    boss.animator->SetEnabled(true);
    // The entry is current as soon as the animator is switched on, before a frame has run.
    EXPECT_EQ(boss.animator->currentState(), "Entry");
    stage.session.Step(0.5);
    EXPECT_NEAR(boss.object.transform().position().x, 0.5f, 1e-4);
    stage.session.Step(0.5);
    EXPECT_EQ(boss.animator->currentState(), "Stand");
    // Six passes of the 0.5 s standing clip.
    stage.session.Step(3);
    EXPECT_EQ(boss.animator->currentState(), "Stand") << "a looping state with no end transition stays";
}

TEST(Animator, TriggerStartsAMoveWhoseEndEventFiresOnceAndLeadsBack) {
    AnimStage stage;
    Boss boss(stage);
    boss.StandThenAskForMove(stage, 0.25);
    stage.session.Frames(1);
    EXPECT_EQ(boss.animator->currentState(), "SpecialMove1");
    // The move lasts 1 s: 0.9 s stops short of its end event, and the next 0.2 s passes it and
    // takes the end transition.
    stage.session.Step(0.9);
    EXPECT_EQ(boss.finished, 0);
    stage.session.Step(0.2);
    EXPECT_EQ(boss.finished, 1);
    EXPECT_EQ(boss.animator->currentState(), "Stand");
    // Long enough for a whole second move, so a trigger left set would raise the count to 2.
    stage.session.Step(2);
    EXPECT_EQ(boss.animator->currentState(), "Stand") << "the trigger was used up";
    EXPECT_EQ(boss.finished, 1);
}

TEST(Animator, TriggerWaitsUntilAStateTakesItAndResetCancelsIt) {
    AnimStage stage;
    Boss boss(stage);
    boss.animator->SetEnabled(true);
    boss.animator->SetTrigger("SpecialMove1");  // during the entry: nothing leaves "Entry" by it
    stage.session.Step(0.5);
    EXPECT_EQ(boss.animator->currentState(), "Entry");
    // At 1.05 s the entry has ended at 1 s, and the waiting trigger has taken the boss straight on
    // through Stand.
    stage.session.Step(0.55);
    EXPECT_EQ(boss.animator->currentState(), "SpecialMove1") << "kept until standing could take it";

    // Shares the stage with the first boss, which goes on running but is not looked at again.
    Boss other(stage);
    other.animator->SetEnabled(true);
    other.animator->SetTrigger("SpecialMove1");
    other.animator->ResetTrigger("SpecialMove1");
    stage.session.Step(1.5);
    EXPECT_EQ(other.animator->currentState(), "Stand");
}

// The boss pauses its movement by speed 0: the clip, its end and its events all wait.
TEST(Animator, SpeedZeroFreezesClipTransitionsAndEvents) {
    AnimStage stage;
    Boss boss(stage);
    boss.StandThenAskForMove(stage, 0.25);
    // Half-way through the 1 s move, with its event and end still to come.
    stage.session.Step(0.5);
    boss.animator->speed = 0;
    float x = boss.object.transform().position().x;
    stage.session.Step(3);
    EXPECT_EQ(boss.object.transform().position().x, x);
    EXPECT_EQ(boss.finished, 0);
    EXPECT_EQ(boss.animator->currentState(), "SpecialMove1");
    boss.animator->speed = 1;
    // 0.5 s before the freeze and 0.55 s after it make 1.05 s, just past the end; the 3 s between
    // must not count.
    stage.session.Step(0.55);
    EXPECT_EQ(boss.finished, 1);
    EXPECT_EQ(boss.animator->currentState(), "Stand");
}

TEST(Animator, BoolAndFloatConditionsAndAnyStateNeverRestartsItself) {
    AnimStage stage;
    Boss boss(stage);
    boss.animator->SetEnabled(true);
    boss.animator->SetBool("hurt", true);
    stage.session.Frames(1);
    EXPECT_EQ(boss.animator->currentState(), "Hurt");
    // Entering Hurt anew on each frame would hold the state time near 1/60 s, far below 0.15.
    stage.session.Step(0.2);
    EXPECT_GT(boss.animator->stateTime(), 0.15) << "\"hurt\" still on does not re-enter Hurt each step";
    boss.animator->SetBool("hurt", false);
    boss.animator->SetFloat("calm", 0.5f);
    stage.session.Frames(2);
    EXPECT_EQ(boss.animator->currentState(), "Hurt") << "calm must exceed 0.5";
    boss.animator->SetFloat("calm", 0.75f);
    stage.session.Frames(1);
    EXPECT_EQ(boss.animator->currentState(), "Stand");
}

TEST(Animator, SwitchingOffAndOnAgainStartsOverAtTheEntry) {
    AnimStage stage;
    Boss boss(stage);
    // The trigger is set but no frame has run since, so it is still pending when the animator goes
    // off.
    boss.StandThenAskForMove(stage, 0.5);
    boss.animator->SetEnabled(false);
    float x = boss.object.transform().position().x;
    stage.session.Step(1);
    EXPECT_EQ(boss.object.transform().position().x, x) << "off holds the pose";
    boss.animator->SetEnabled(true);
    EXPECT_EQ(boss.animator->currentState(), "Entry");
    // The entry's 1 s and 0.5 s more: a surviving trigger would show SpecialMove1 here instead.
    stage.session.Step(1.5);
    EXPECT_EQ(boss.animator->currentState(), "Stand") << "the trigger set before was dropped";
}

TEST(Animator, ASwappedControllerStartsAtItsOwnEntry) {
    AnimStage stage;
    Boss boss(stage);
    boss.animator->SetEnabled(true);
    boss.animator->SetBool("hurt", true);
    stage.session.Frames(1);
    ASSERT_EQ(boss.animator->currentState(), "Hurt");
    auto calm = std::make_shared<AnimatorController>();
    calm->AddState("Idle", Clip("Idle", 1, 50), true);
    // Only the pointer changes; the next frame has to notice it and drop "Hurt", a state the new
    // controller does not have.
    boss.animator->controller = calm;
    stage.session.Frames(1);
    EXPECT_EQ(boss.animator->currentState(), "Idle");
    // One frame into a 1 s clip x is about 50.017, within the tolerance.
    EXPECT_NEAR(boss.object.transform().position().x, 50, 0.05f);
}

TEST(Animator, ContentMistakesAreLoggedOnce) {
    AnimStage stage;
    auto broken = std::make_shared<AnimatorController>();
    broken->AddState("Idle", Clip("Idle", 1, 0), true);
    // "Jump" is never added as a state, so this transition leads nowhere.
    broken->AddTransition("Idle", "Jump").Trigger("Jump");
    GameObject& object = stage.Object("Guide");
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = broken;
    // The controller was assigned after the component was added, so going off and on starts it
    // over with that controller.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    animator.SetTrigger("Stony");
    // Set twice on purpose: the message about an untested trigger must appear once.
    animator.SetTrigger("Stony");
    // An unknown state is reported and leaves the current one playing.
    animator.Play("Power");
    stage.session.Frames(1);
    EXPECT_TRUE(stage.log.Contains("animator \"Guide\": transition to unknown state \"Jump\""));
    EXPECT_EQ(stage.log.Count("animator \"Guide\": no transition tests \"Stony\""), 1);
    EXPECT_TRUE(stage.log.Contains("animator \"Guide\" has no state \"Power\""));
    EXPECT_EQ(animator.currentState(), "Idle");
}

}  // namespace
}  // namespace kippo::platform
