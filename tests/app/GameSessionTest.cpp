#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "platform/scene/Log.hpp"
#include "support/TempFolder.hpp"

namespace kippo::app {
namespace {

using platform::Controls;

// An on-screen control that notes, frame by frame, whether it is held, and can be switched off
// as a hidden button is.
class Probe : public platform::Component {
public:
    bool live = true;
    bool down = false;
    std::vector<bool> frames;  // held during each frame's step

    void Update() override { frames.push_back(down); }

protected:
    void OnEnable() override {
        engine().Service<Controls>().Register("Test/Button", *this, [this](bool pressed, Controls::Holder) {
            if (pressed && !live) return false;
            // As a button does: the recorder hears of each change.
            if (down != pressed) engine().Service<Controls>().NoteChange("Test/Button", pressed);
            down = pressed;
            return true;
        });
    }
    void OnDisable() override { engine().Service<Controls>().Unregister("Test/Button", *this); }
};

struct Stage {
    Stage() {
        platform::Log::SetEchoToStderr(false);
        probe = &session.engine().CreateObject("Probe").AddComponent<Probe>();
    }
    ~Stage() { platform::Log::SetEchoToStderr(true); }

    GameSession session;
    Probe* probe = nullptr;
    platform::LogCapture log;
};

// A tap by a tool or test and a script's `tap` line hold the control for the same single frame,
// so a pilot's recorded taps replay as they were played.
TEST(GameSessionTest, ATapHoldsTheControlForExactlyTheNextFrameAsAScriptTapDoes) {
    Stage tapped;
    tapped.session.Frames(2);
    ASSERT_TRUE(tapped.session.Tap("Test/Button"));
    tapped.session.Frames(2);

    Stage scripted;
    platform::ScriptParse script = platform::ParseScript("0.05 tap Test/Button\n", "tap.script");
    ASSERT_TRUE(script.ok()) << script.error;
    scripted.session.Play(script.actions);
    scripted.session.Frames(4);

    const std::vector<bool> expected{false, false, true, false};
    EXPECT_EQ(tapped.probe->frames, expected);
    EXPECT_EQ(scripted.probe->frames, expected);
}

TEST(GameSessionTest, ATapThatTheControlDoesNotTakePressesNothingAndRunsNoFrame) {
    Stage stage;
    stage.probe->live = false;
    EXPECT_FALSE(stage.session.Tap("Test/Button"));
    EXPECT_FALSE(stage.session.Tap("Test/Nothing"));
    EXPECT_EQ(stage.session.engine().time().frameCount, 0);
    stage.probe->live = true;
    EXPECT_TRUE(stage.session.RunUntil([&] { return stage.session.Tap("Test/Button"); }, 1));
}

// A script's tap of a control that is there but switched off is noted as having no effect: it
// is no unknown control, and its release still follows.
TEST(GameSessionTest, AScriptTapOfAControlSwitchedOffIsNotedNotReportedAsUnknown) {
    Stage stage;
    stage.probe->live = false;
    platform::ScriptParse script = platform::ParseScript("0.02 tap Test/Button\n", "tap.script");
    ASSERT_TRUE(script.ok()) << script.error;
    stage.session.Play(script.actions);
    stage.session.Frames(3);
    EXPECT_TRUE(stage.log.Contains("press \"Test/Button\" had no effect: the control is hidden or switched off"));
    for (const auto& line : stage.log.lines()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

// What is pressed between two frames is recorded at the time of the frame it takes effect in,
// so the recording replays on the same frames; a run's end closes it with its quit.
TEST(GameSessionTest, ARecordingReplaysOnTheFramesItWasPlayedOn) {
    testing::TempFolder folder("session");
    std::vector<bool> played;
    {
        Stage stage;
        std::string error;
        ASSERT_TRUE(stage.session.Record(folder.File("run.script"), error)) << error;
        stage.session.Frames(3);
        ASSERT_TRUE(stage.session.Tap("Test/Button"));
        stage.session.Frames(4);
        ASSERT_TRUE(stage.session.Press("Test/Button"));
        stage.session.Frames(2);
        stage.session.Release("Test/Button");
        stage.session.Frames(2);
        played = stage.probe->frames;
        stage.session.End();
    }
    platform::ScriptParse script = platform::LoadScript(folder.File("run.script"));
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_FALSE(script.actions.empty());
    EXPECT_EQ(script.actions.back().kind, platform::ScriptAction::Kind::Quit);

    Stage replay;
    replay.session.Play(script.actions);
    replay.session.RunUntil([] { return false; }, 1);
    ASSERT_GE(replay.probe->frames.size(), played.size());
    replay.probe->frames.resize(played.size());
    EXPECT_EQ(replay.probe->frames, played);
}

}  // namespace
}  // namespace kippo::app
