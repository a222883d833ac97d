/*
 * Covers the text form of an input script and its playback. ParseScript turns the text into a list
 * of timed actions or into one error naming file and line; ScriptPlayer then takes that list and,
 * on each Apply with the current time, passes what has become due to a ScriptTarget.
 * RecordingTarget stands in for the game and keeps the calls as text, so a test can compare both
 * what arrived and in which order.
 */
#include <gtest/gtest.h>

#include "platform/input/Script.hpp"
#include "support/LogErrors.hpp"

namespace kippo::platform {
namespace {

TEST(ScriptTest, ParsesEveryActionWithCommentsAndBlanks) {
    ScriptParse parsed = ParseScript(
        "# warm-up\n"
        "0 press Hud/Right\n"
        "0.5   release   Hud/Right  # let go\n"
        "\n"
        "1 tap MainMenu/Play\n"
        "1.5 back down\n1.5 back up\n2 focus lost\n2 focus gained\n3 app pause\n3 app resume\n"
        "4 screenshot shots/level one.png\n4 network down\n4.5 network up\n5 quit",
        "play.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 13u);
    EXPECT_EQ(parsed.actions[1].kind, ScriptAction::Kind::Release);
    EXPECT_EQ(parsed.actions[1].arg, "Hud/Right");
    EXPECT_EQ(parsed.actions[1].line, 3);
    // A file name runs to the end of the line and keeps its inner space, unlike the extra blanks
    // between the words of the release above.
    EXPECT_EQ(parsed.actions[9].arg, "shots/level one.png");
    EXPECT_EQ(parsed.actions[10].kind, ScriptAction::Kind::NetworkDown);
    EXPECT_EQ(parsed.actions[11].kind, ScriptAction::Kind::NetworkUp);
    EXPECT_EQ(parsed.actions[12].kind, ScriptAction::Kind::Quit);
}

// Times may repeat, as the scripts of the other tests do, but must not decrease.
TEST(ScriptTest, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* why;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"time not a number", "0 quit\nabc press X\n", "s.txt:2: the time \"abc\" is not a number of seconds"},
        {"negative time", "-1 quit\n", "s.txt:1: the time \"-1\" is not a number of seconds"},
        {"time goes back", "2 back down\n1 back up\n", "s.txt:2: the time goes back"},
        {"no action", "1\n", "s.txt:1: an action is missing"},
        {"unknown action", "1 jump\n", "s.txt:1: unknown action \"jump\""},
        {"press without a name", "1 press\n", "s.txt:1: \"press\" needs a name"},
    };
    for (const Case& c : cases) {
        ScriptParse parsed = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.ok()) << c.why;
        // rfind with position 0 is a prefix test, so a message may go on after the expected text,
        // for example with a list of the known actions.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.why << ": " << parsed.error;
        // One bad line discards the whole script: the first case has a good "0 quit" before the
        // bad line and still yields no actions.
        EXPECT_TRUE(parsed.actions.empty()) << c.why;
    }
}

// Keeps the calls it receives, in order, in the wording of the script. The name "Missing" plays a
// control that is not on screen: SetControl returns false for it and leaves no entry.
class RecordingTarget : public ScriptTarget {
public:
    std::vector<std::string> seen;
    bool SetControl(std::string_view name, bool pressed) override {
        if (name == "Missing") return false;
        seen.push_back(std::string(pressed ? "press " : "release ") + std::string(name));
        return true;
    }
    void SetBackKey(bool pressed) override { seen.push_back(pressed ? "back down" : "back up"); }
    void SetFocus(bool f) override { seen.push_back(f ? "focus gained" : "focus lost"); }
    void SetAppPaused(bool p) override { seen.push_back(p ? "app pause" : "app resume"); }
    void Screenshot(const std::string& file) override { seen.push_back("shot " + file); }
    void Quit() override { seen.push_back("quit"); }
    void SetNetworkReachable(bool up) override { seen.push_back(up ? "network up" : "network down"); }
};

TEST(ScriptTest, PlayerRunsActionsWhenDueAndReleasesATapOnTheNextFrame) {
    // The error has to be announced before the player logs it in Apply.
    testing::ExpectLogError("no on-screen control named \"Missing\"");
    ScriptParse parsed = ParseScript("0.1 tap Hud/Jump\n0.1 tap Missing\n0.2 quit\n", "s.txt");
    ASSERT_TRUE(parsed.ok());
    ScriptPlayer player(parsed.actions);
    RecordingTarget target;
    player.Apply(0.05, target);
    EXPECT_TRUE(target.seen.empty());
    player.Apply(0.1, target);
    // Both taps are due at 0.1, but the one on "Missing" leaves just a log error, and it does not
    // stop the script.
    EXPECT_EQ(target.seen, (std::vector<std::string>{"press Hud/Jump"}));
    player.Apply(0.15, target);
    // Nothing in the script is due at 0.15; this release is the second half of the tap pressed in
    // the previous Apply.
    EXPECT_EQ(target.seen.back(), "release Hud/Jump");
    EXPECT_FALSE(player.finished());
    player.Apply(0.2, target);
    EXPECT_EQ(target.seen.back(), "quit");
    EXPECT_TRUE(player.finished());
}

TEST(ScriptTest, NetworkActionsReachTheTarget) {
    ScriptParse parsed = ParseScript("1 network down\n2 network up\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.actions);
    RecordingTarget target;
    // The time jumps past both actions at once; neither is skipped and they arrive in script
    // order.
    player.Apply(2, target);
    EXPECT_EQ(target.seen, (std::vector<std::string>{"network down", "network up"}));
}

}  // namespace
}  // namespace kippo::platform
