/*
 * Plays sources in a headless game session and checks the state, position and gain they report.
 * One table lists actions, with the game time that passes after each and what the source must
 * report then. A second table lists distance settings with the gain a listener should get. Two
 * plain tests cover a changed time scale and an object switched off while its source plays. A
 * fresh Stage is built for each case, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GameSession.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

using State = AudioSource::State;

// A rate of 1000 makes one sample a millisecond: 0.5 s gives 500 samples. They are all zero, since
// these tests look at the clip's length and not at its sound.
std::shared_ptr<const AudioClip> ClipOf(double seconds) {
    return std::make_shared<const AudioClip>("clip", 1000, std::vector<std::int16_t>(size_t(seconds * 1000)));
}

// A source in a headless engine: no sound device, so all that is seen is the game-time clock.
struct Stage {
    app::GameSession session;
    // Members are set up in the order they are declared: the session, then the reference to its
    // engine, then the source made in that engine. Moving the session below them would use it
    // before it is built.
    platform::Engine& engine = session.engine();
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
};

// None leaves the source alone, so that a step can simply let more time pass.
enum class Action { None, Play, PlayDelayed, Pause, UnPause, Stop };

// The action comes first, then thenSeconds of game time pass, and only then are state and time
// compared.
struct Step {
    Action action;
    double thenSeconds;
    State state;
    double time;
};

struct TimelineCase {
    const char* name;
    double clipSeconds;  // 0: no clip
    bool loop;
    std::vector<Step> steps;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // its raw bytes.
    friend void PrintTo(const TimelineCase& c, std::ostream* out) { *out << c.name; }
};

class SourceTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(SourceTimeline, FollowsGameTime) {
    const TimelineCase& c = GetParam();
    Stage stage;
    stage.source.clip = c.clipSeconds > 0 ? ClipOf(c.clipSeconds) : nullptr;
    stage.source.loop = c.loop;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        switch (step.action) {
            case Action::None: break;
            case Action::Play: stage.source.Play(); break;
            // The delay is the same for all cases, and the table's numbers count on it: 0.2 s and
            // another 0.2 s after PlayDelayed, the source is 0.4 - 0.3 = 0.1 s into its clip.
            case Action::PlayDelayed: stage.source.PlayDelayed(0.3); break;
            case Action::Pause: stage.source.Pause(); break;
            case Action::UnPause: stage.source.UnPause(); break;
            case Action::Stop: stage.source.Stop(); break;
        }
        stage.session.Step(step.thenSeconds);
        EXPECT_EQ(stage.source.state(), step.state) << "step " << i;
        EXPECT_NEAR(stage.source.time(), step.time, 1e-6) << "step " << i;
    }
}

// A loop wraps its position: 1.25 s into a 0.5 s clip is two rounds and 0.25 s, and 0.5 s later it
// is at 0.25 again. A pause inside the delay freezes what is left: 0.1 of 0.3 s is used, the
// paused second does not count, another 0.1 s leaves 0.1, and the last 0.15 s ends 0.05 s into the
// clip. A stopped source reports time 0.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, SourceTimeline,
    ::testing::Values(
        TimelineCase{"PlaysForTheClipsLength",
                     0.5,
                     false,
                     {{Action::Play, 0.25, State::Playing, 0.25},
                      {Action::None, 0.2, State::Playing, 0.45},
                      {Action::None, 0.05, State::Stopped, 0}}},
        TimelineCase{"DelayedPlayStartsAfterItsDelay",
                     0.5,
                     false,
                     {{Action::PlayDelayed, 0.2, State::Waiting, 0},
                      {Action::None, 0.2, State::Playing, 0.1},
                      {Action::None, 0.4, State::Stopped, 0}}},
        TimelineCase{"LoopingSourceStartsOver",
                     0.5,
                     true,
                     {{Action::Play, 1.25, State::Playing, 0.25}, {Action::None, 0.5, State::Playing, 0.25}}},
        TimelineCase{"PauseKeepsThePosition",
                     0.5,
                     false,
                     {{Action::Play, 0.2, State::Playing, 0.2},
                      {Action::Pause, 1.0, State::Paused, 0.2},
                      {Action::UnPause, 0.1, State::Playing, 0.3},
                      {Action::None, 0.2, State::Stopped, 0}}},
        TimelineCase{"PauseDuringADelayKeepsWhatIsLeftOfIt",
                     0.5,
                     false,
                     {{Action::PlayDelayed, 0.1, State::Waiting, 0},
                      {Action::Pause, 1.0, State::Paused, 0},
                      {Action::UnPause, 0.1, State::Waiting, 0},
                      {Action::None, 0.15, State::Playing, 0.05}}},
        TimelineCase{"PlayAgainStartsOver",
                     0.5,
                     false,
                     {{Action::Play, 0.3, State::Playing, 0.3}, {Action::Play, 0.1, State::Playing, 0.1}}},
        TimelineCase{"StopEndsItAndUnPauseDoesNotRevive",
                     0.5,
                     false,
                     {{Action::Play, 0.1, State::Playing, 0.1},
                      {Action::Stop, 0.1, State::Stopped, 0},
                      {Action::UnPause, 0.1, State::Stopped, 0}}},
        TimelineCase{"PausingAFinishedClipLeavesItFinished",
                     0.5,
                     false,
                     {{Action::Play, 0.6, State::Stopped, 0}, {Action::Pause, 0.1, State::Stopped, 0}}},
        TimelineCase{"NoClipPlaysNothing", 0, false, {{Action::Play, 0.1, State::Stopped, 0}}}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

TEST(AudioSource, CountsScaledGameTimeNotUnscaledTime) {
    Stage stage;
    stage.source.clip = ClipOf(2);
    stage.engine.time().timeScale = 0.5;
    stage.source.Play();
    // At half scale one second of stepping moves the source by 0.5 s. At scale 0 below, the same
    // step must leave it where it was.
    stage.session.Step(1.0);
    EXPECT_NEAR(stage.source.time(), 0.5, 1e-6);
    stage.engine.time().timeScale = 0;
    stage.session.Step(1.0);
    EXPECT_NEAR(stage.source.time(), 0.5, 1e-6);
}

TEST(AudioSource, SwitchingItsObjectOffStopsIt) {
    Stage stage;
    stage.source.clip = ClipOf(1);
    stage.source.Play();
    stage.session.Frames(3);
    // No frame runs between this and the check, so the source must stop within the call itself.
    stage.source.gameObject().SetActive(false);
    EXPECT_EQ(stage.source.state(), State::Stopped);
}

struct GainCase {
    const char* name;
    float spatialBlend;
    AudioRolloffMode mode;
    float minDistance;
    float maxDistance;
    std::optional<float> listenerDistance;  // nullopt: no listener
    bool mute;
    // The expected gain includes the volume of 0.8 that the test sets, so 0.8 is the full level
    // here.
    float gain;
    friend void PrintTo(const GainCase& c, std::ostream* out) { *out << c.name; }
};

class SourceGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(SourceGain, FadesWithDistanceAsItsSettingsSay) {
    const GainCase& c = GetParam();
    Stage stage;
    stage.source.volume = 0.8f;
    stage.source.spatialBlend = c.spatialBlend;
    stage.source.rolloffMode = c.mode;
    stage.source.minDistance = c.minDistance;
    stage.source.maxDistance = c.maxDistance;
    stage.source.mute = c.mute;
    // The source stands away from the origin, so a gain worked out from the listener's position
    // alone would come out wrong. The listener is moved along x only: a distance of 20 puts it at
    // (23, 4, 0).
    stage.source.transform().SetPosition({3, 4, 0});
    std::optional<glm::vec3> listener;
    if (c.listenerDistance) listener = glm::vec3(3 + *c.listenerDistance, 4, 0);
    EXPECT_NEAR(stage.source.Gain(listener), c.gain, 1e-5);
}

constexpr auto kLinear = AudioRolloffMode::Linear;
constexpr auto kLog = AudioRolloffMode::Logarithmic;

// Linear fades from minDistance to maxDistance: at 20 between 10 and 30 half is left, 0.5 * 0.8 =
// 0.4. Logarithmic is minDistance over distance: 2 / 8 * 0.8 = 0.2, and past maxDistance the
// distance counts as 10, so 2 / 10 * 0.8 = 0.16. A blend of 0.5 beyond the maximum loses the
// spatial half and keeps the other, again 0.4.
INSTANTIATE_TEST_SUITE_P(
    AudioSource, SourceGain,
    ::testing::Values(GainCase{"TwoDIgnoresDistance", 0, kLinear, 10, 30, 100.0f, false, 0.8f},
                      GainCase{"InsideMinDistanceIsFull", 1, kLinear, 10, 30, 5.0f, false, 0.8f},
                      GainCase{"LinearHalfway", 1, kLinear, 10, 30, 20.0f, false, 0.4f},
                      GainCase{"LinearBeyondMaxIsSilent", 1, kLinear, 10, 30, 40.0f, false, 0},
                      GainCase{"HalfBlendKeepsHalfTheTwoDPart", 0.5f, kLinear, 10, 30, 40.0f, false, 0.4f},
                      GainCase{"Logarithmic", 1, kLog, 2, 100, 8.0f, false, 0.2f},
                      GainCase{"LogarithmicStopsFadingAtMax", 1, kLog, 2, 10, 100.0f, false, 0.16f},
                      GainCase{"CustomBehavesAsLinear", 1, AudioRolloffMode::Custom, 10, 30, 20.0f, false, 0.4f},
                      GainCase{"NoListenerIsHeardAsTwoD", 1, kLinear, 10, 30, std::nullopt, false, 0.8f},
                      GainCase{"MuteSilences", 0, kLinear, 10, 30, 1.0f, true, 0}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kippo::platform
