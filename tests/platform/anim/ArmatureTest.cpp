/*
 * Plays named clips on an Armature attached to a flag and checks the cloth's height, the completed
 * passes and how often each event fired. The armature finds its targets by child path from its own
 * object, so the tests build the hierarchy first and then step the stage to advance the clip. The
 * cloth rises linearly by 2 per second of clip time, which lets a height be read as a time. Later
 * tests cover clip durations, the other channel types and listeners that are tied to an owner or
 * removed by id.
 */
#include "platform/anim/Armature.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/anim/AlphaTarget.hpp"
#include "platform/anim/AnimStage.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using testing::AnimStage;

// A flag on a pole: "Raise" lifts the child "Cloth" from 0 to 2 in one second, with events at the
// start, half-way and the top.
AnimationClip RaiseClip(int playTimes) {
    // The first and last events lie exactly on the clip's ends, where a pass boundary could most
    // easily skip or repeat them.
    AnimationClip raise("Raise", 1.0);
    raise.playTimes = playTimes;
    raise.AddTrack("Pole/Cloth", AnimationChannel::PositionY, {{0, 0}, {1, 2}});
    raise.AddEvent(0, "Begin");
    raise.AddEvent(0.5, "Half");
    raise.AddEvent(1.0, "Top");
    return raise;
}

// Builds Flag, Pole and Cloth as parent, child and grandchild, matching the track path
// "Pole/Cloth". The raised clip starts at 2, where the raise ends, so the two join without a jump.
struct Flag {
    explicit Flag(AnimStage& stage, int playTimes = 1) : root(stage.Object("Flag")) {
        GameObject& pole = stage.engine.CreateObject("Pole", &root);
        cloth = &stage.engine.CreateObject("Cloth", &pole);
        armature = &root.AddComponent<Armature>();
        armature->AddAnimation(RaiseClip(playTimes));
        AnimationClip raised("Raised", 0.5);
        raised.AddTrack("Pole/Cloth", AnimationChannel::PositionY, {{0, 2}, {0.5, 2.2f}});
        armature->AddAnimation(std::move(raised));
        // Captures this and a pointer to a string literal: the name stays valid, but the Flag must
        // not move while the stage is stepped.
        for (const char* name : {"Begin", "Half", "Top"}) armature->AddEventListener(name, [this, name] { ++fired[name]; });
    }
    float height() const { return cloth->transform().localPosition().y; }

    GameObject& root;
    GameObject* cloth;
    Armature* armature;
    // Reading an event that never fired through operator[] gives 0, so tests need no lookup first.
    std::map<std::string, int> fired;
};

// One row of the repeat test; a count of -1 passed to Play leaves the choice to the clip's own
// count.
struct RepeatCase {
    const char* what;
    int clipPlayTimes;
    int playTimes;  // as passed to Play
    float speed;
    int expectedPasses;
};

class ArmatureRepeat : public ::testing::TestWithParam<RepeatCase> {};

// Each row must finish inside the 6 s step. At speed 90 a 1/60 s frame covers 1.5 s of clip time,
// so four 1 s passes are over within three frames and some frames cross more than one pass
// boundary.
TEST_P(ArmatureRepeat, PlaysItsPassesAndFiresEachEventOncePerPass) {
    const RepeatCase& c = GetParam();
    AnimStage stage;
    Flag flag(stage, c.clipPlayTimes);
    flag.armature->speed = c.speed;
    ASSERT_TRUE(flag.armature->Play("Raise", c.playTimes));
    stage.session.Step(6);
    EXPECT_EQ(flag.armature->completedPasses(), c.expectedPasses) << c.what;
    for (const char* name : {"Begin", "Half", "Top"})
        EXPECT_EQ(flag.fired[name], c.expectedPasses) << c.what << ": " << name;
    EXPECT_TRUE(flag.armature->isCompleted()) << c.what;
    EXPECT_EQ(flag.height(), 2) << "the last pose stays";
}

INSTANTIATE_TEST_SUITE_P(
    Armature, ArmatureRepeat,
    ::testing::Values(RepeatCase{"minus one uses the clip's own count", 2, -1, 1, 2},
                      RepeatCase{"once", 3, 1, 1, 1},
                      RepeatCase{"three times", 1, 3, 1, 3},
                      RepeatCase{"frames longer than a pass still fire every pass", 1, 4, 90, 4}),
    [](const auto& info) { return testing::RowName(info.param.what); });

TEST(Armature, ZeroPlaysForEverAndSoDoesAClipThatLoopsByItself) {
    // Two ways to loop for ever: 0 passed to Play over a clip that plays once, and -1 deferring to
    // a clip whose own count is 0.
    for (auto [clipPlayTimes, playTimes] : {std::pair{1, 0}, std::pair{0, -1}}) {
        AnimStage stage;
        Flag flag(stage, clipPlayTimes);
        flag.armature->Play("Raise", playTimes);
        // Five passes are complete and the sixth is at 0.75 s, past "Begin" and "Half" but not
        // "Top"; the height there is 0.75 * 2 = 1.5.
        stage.session.Step(5.75);
        EXPECT_TRUE(flag.armature->isPlaying());
        EXPECT_EQ(flag.armature->completedPasses(), 5);
        EXPECT_EQ(flag.fired["Begin"], 6);
        EXPECT_EQ(flag.fired["Half"], 6);
        EXPECT_EQ(flag.fired["Top"], 5);
        EXPECT_NEAR(flag.height(), 1.5f, 1e-4);
    }
}

TEST(Armature, PoseFollowsTheKeysAndSpeed) {
    AnimStage stage;
    Flag flag(stage);
    flag.armature->Play("Raise");
    stage.session.Step(0.25);
    EXPECT_NEAR(flag.height(), 0.5f, 1e-5);
    flag.armature->speed = 2;
    // At double speed 0.25 s adds 0.5 s of clip time, giving 0.75 s and a height of 1.5. The
    // height already reached does not jump when the speed changes.
    stage.session.Step(0.25);
    EXPECT_NEAR(flag.height(), 1.5f, 1e-5);
    EXPECT_EQ(flag.fired["Half"], 1);
}

TEST(Armature, StopFreezesAndPlayWithoutNameResumes) {
    AnimStage stage;
    Flag flag(stage);
    flag.armature->Play("Raise");
    stage.session.Step(0.25);
    flag.armature->Stop();
    float frozen = flag.height();
    stage.session.Step(2);
    EXPECT_EQ(flag.height(), frozen);
    EXPECT_EQ(flag.fired["Half"], 0);
    EXPECT_TRUE(flag.armature->Play());
    // Resumes from 0.25 s rather than from the start, so the clip is now at 0.5 s and the height
    // is 1.
    stage.session.Step(0.25);
    EXPECT_NEAR(flag.height(), 1, 1e-5);
    stage.session.Step(1);
    EXPECT_TRUE(flag.armature->isCompleted());
    // A finished animation is not replayed by a resume, so unpausing never repeats a one-off jump.
    EXPECT_FALSE(flag.armature->Play());
    // Were the clip replayed, "Begin" would count 2 and the cloth would drop from 2.
    stage.session.Step(0.5);
    EXPECT_EQ(flag.fired["Begin"], 1);
    EXPECT_EQ(flag.height(), 2);
}

TEST(Armature, StopByNameOnlyStopsThatAnimation) {
    AnimStage stage;
    Flag flag(stage);
    flag.armature->Play("Raise");
    // "Raised" exists but is not the one playing, so naming it must change nothing.
    flag.armature->Stop("Raised");
    stage.session.Step(0.25);
    EXPECT_TRUE(flag.armature->isPlaying());
    flag.armature->Stop("Raise");
    EXPECT_FALSE(flag.armature->isPlaying());
}

// The checkpoint flag: raise, then hold the raised pose; the second animation replaces the first
// at once, from its own start, even when started from the first one's event.
TEST(Armature, PlayingFromAnEventReplacesTheAnimationAtOnce) {
    AnimStage stage;
    Flag flag(stage);
    // Calls Play while the armature is still delivering the first clip's event, so the replacement
    // happens in the middle of an update.
    flag.armature->AddEventListener("Top", [&] { flag.armature->Play("Raised", 0); });
    flag.armature->Play("Raise");
    stage.session.Step(1);
    EXPECT_EQ(flag.armature->currentAnimation(), "Raised");
    // A little over one frame, 1/60 s, is allowed; time carried over from the 1 s raise would be
    // far above it.
    EXPECT_LT(flag.armature->currentTime(), 0.02);
    stage.session.Step(0.25);
    // Half-way through the 0.5 s clip from 2 to 2.2.
    EXPECT_NEAR(flag.height(), 2.1f, 0.01f);
    EXPECT_EQ(flag.fired["Top"], 1);
}

TEST(Armature, DurationAndUnknownNames) {
    AnimStage stage;
    Flag flag(stage);
    EXPECT_DOUBLE_EQ(flag.armature->Duration("Raise"), 1.0);
    // An unknown name has duration 0, and playing it returns false, logs the name and leaves no
    // current animation.
    EXPECT_DOUBLE_EQ(flag.armature->Duration("Stun"), 0);
    EXPECT_FALSE(flag.armature->Play("Stun"));
    EXPECT_TRUE(stage.log.Contains("armature \"Flag\" has no animation \"Stun\""));
    EXPECT_EQ(flag.armature->currentAnimation(), "");
}

TEST(Armature, DurationGrowsToItsLastKeyOrEvent) {
    AnimationClip clip("Jump", 0.5);
    // The later key is given first and lies beyond the stated 0.5 s, so the track must sort its
    // keys and the clip must grow to 0.8 s.
    clip.AddTrack("", AnimationChannel::PositionY, {{0.8, 1}, {0, 0}});
    EXPECT_DOUBLE_EQ(clip.duration(), 0.8);
    clip.AddEvent(1.2, "Land");
    EXPECT_DOUBLE_EQ(clip.duration(), 1.2);
    // Half-way between the keys at 0 and 0.8 s; growing the clip to 1.2 s for the event does not
    // stretch the track.
    EXPECT_FLOAT_EQ(clip.tracks()[0].Sample(0.4), 0.5f) << "keys are sorted by time";
}

// A component that just records the alpha it is given, which lets the test see what the Alpha
// channel sends to a child.
struct Fader : Component, AlphaTarget {
    void SetAnimatedAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

TEST(Armature, DrivesRotationScaleAlphaAndFloatChannels) {
    AnimStage stage;
    GameObject& root = stage.Object("Donut");
    GameObject& face = stage.engine.CreateObject("Face", &root);
    Fader& fader = face.AddComponent<Fader>();
    Armature& armature = root.AddComponent<Armature>();
    AnimationClip angry("Angry", 1);
    angry.AddTrack("", AnimationChannel::RotationZ, {{0, 0}, {1, 90}});
    angry.AddTrack("Face", AnimationChannel::ScaleX, {{0, 1}, {1, 3}});
    angry.AddTrack("Face", AnimationChannel::Alpha, {{0, 1}, {1, 0, Ease::Linear}});
    angry.AddFloatTrack("glow", {{0, 0}, {0.5, 1, Ease::OutQuad}, {1, 1}});
    // A track whose child does not exist is reported and skipped, while the other tracks still
    // play.
    angry.AddTrack("Missing", AnimationChannel::PositionX, {{0, 0}, {1, 1}});
    armature.AddAnimation(std::move(angry));
    // Starts outside the track's range of 0 to 1, so an unbound channel would show.
    float glow = -1;
    armature.BindChannel("glow", [&](float v) { glow = v; });
    armature.Play("Angry");
    stage.session.Step(0.5);
    EXPECT_NEAR(root.transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(face.transform().localScale().x, 2, 1e-5);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-5);
    // The key at 0.5 s holds 1, so the result does not depend on the shape of the easing curve.
    EXPECT_FLOAT_EQ(glow, 1);
    EXPECT_EQ(stage.log.Count("animation \"Angry\" on \"Donut\": no child \"Missing\""), 1)
        << "reported once per play, not every frame";
}

TEST(Armature, EventListenersEndWithTheirOwner) {
    AnimStage stage;
    Flag flag(stage);
    GameObject& listener = stage.Object("Listener");
    Component& owner = listener.AddComponent<Fader>();
    int calls = 0;
    flag.armature->AddEventListener("Top", [&] { ++calls; }, &owner);
    // Adds 100 where the owned listener adds 1, so a wrong total tells which of the two was still
    // called.
    int removed = flag.armature->AddEventListener("Top", [&] { calls += 100; });
    flag.armature->RemoveEventListener(removed);
    // The owner goes before the clip is played, so its listener must already be dropped when "Top"
    // fires; the flag's own listener still counts it.
    stage.engine.Destroy(listener);
    flag.armature->Play("Raise");
    stage.session.Step(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(flag.fired["Top"], 1);
}

}  // namespace
}  // namespace kippo::platform
