/*
 * Round-trips a script through a real file: ScriptRecorder writes it, LoadScript reads it back,
 * and the parsed times are held against the frames they were recorded in. The recorder stamps an
 * action with the frame time set last, so SetFrameTime has to come before the Record calls of that
 * frame. The second test covers a path that cannot be opened, after which recording must still be
 * harmless.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/ScriptRecorder.hpp"

namespace kippo::platform {
namespace {

TEST(ScriptRecorderTest, ARecordedScriptReplaysEachActionOnTheFrameItWasRecordedIn) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    auto path = std::filesystem::temp_directory_path() / ("kippo-record-" + std::to_string(getpid()) + ".txt");
    {
        // The block ends the recorder's life before LoadScript reads the file, so the last lines
        // are written out by then.
        ScriptRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path.string(), error)) << error;
        for (int frame = 1; frame <= 600; ++frame) {
            recorder.SetFrameTime(frame / 60.0);
            recorder.Record(frame % 2 ? ScriptAction::Kind::Press : ScriptAction::Kind::Release, "Hud/Right");
        }
        recorder.SetFrameTime(10.0);
        recorder.Record(ScriptAction::Kind::BackDown);
        recorder.Record(ScriptAction::Kind::Quit);
    }
    ScriptParse parsed = LoadScript(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 602u);
    for (int frame = 1; frame <= 600; ++frame) {
        double time = parsed.actions[static_cast<size_t>(frame - 1)].time;
        // The player applies an action on the first frame whose time reaches it.
        EXPECT_LE(time, frame / 60.0 + 1e-9) << frame;
        // The lower bound matters as much as the upper one: frame 2 is recorded at 0.0333, and a
        // written time of 0.0166 would already be due on frame 1.
        EXPECT_GT(time, (frame - 1) / 60.0 + 1e-9) << frame;
    }
    EXPECT_EQ(parsed.actions[600].kind, ScriptAction::Kind::BackDown);
    EXPECT_EQ(parsed.actions[600].time, 10.0);
}

TEST(ScriptRecorderTest, AnUnwritableFileIsRefused) {
    ScriptRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/proc/no/such/dir/record.txt", error));
    EXPECT_NE(error.find("record.txt"), std::string::npos);
    recorder.Record(ScriptAction::Kind::Quit);  // nothing to write to: no crash
}

}  // namespace
}  // namespace kippo::platform
