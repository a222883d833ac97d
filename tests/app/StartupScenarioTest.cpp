/*
 * Runs the whole program headless and checks its start from the outside: the waits between splash
 * and menu, the script actions in the trace, the refusal of bad input, and the text of --help and
 * --version. The timing test reads the trace through TimeOf, which takes one of the matchers
 * Event, LogLine or Scene to pick a line. The other tests work on the trace's input lines, the
 * exit code and the printed text.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/device/Utf8.hpp"
#include "support/ChildProcess.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// Gives the time of the first line that matches. ADD_FAILURE marks the test as failed but does not
// stop it, so a miss still has to return some number.
double TimeOf(const std::vector<json>& trace, const std::function<bool(const json&)>& match) {
    for (const json& line : trace) {
        if (match(line)) return line["t"].get<double>();
    }
    ADD_FAILURE() << "not in the trace";
    return -100;
}

// The name is captured by value because the returned lambda outlives the argument, which may be a
// temporary.
auto Event(const std::string& name) {
    return [name](const json& l) { return l["kind"] == "event" && l["name"] == name; };
}
auto LogLine(const std::string& text) {
    return [text](const json& l) { return l["kind"] == "log" && l["text"] == text; };
}
auto Scene(const std::string& name, const std::string& phase) {
    return [name, phase](const json& l) { return l["kind"] == "scene" && l["name"] == name && l["phase"] == phase; };
}

TEST(StartupScenarioTest, FromSplashToTheMenuWithTheAnnouncedWaits) {
    ScratchDir dir("startup");
    ChildResult run = RunProgram({"--headless", "--until", "6", "--trace", "t.jsonl", "--data-dir", "data"}, {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto trace = ReadTrace(dir.path / "t.jsonl");
    // One frame at 60 per second, plus a little for rounding: a wait that ends between two frames
    // shows up only on the next one.
    const double frame = 1.0 / 60.0 + 1e-6;

    double splashLoaded = TimeOf(trace, Scene("Splash", "loaded"));
    double splashStarted = splashLoaded + 1.0 / 60.0;  // Start runs on the first frame after the load
    double loading = TimeOf(trace, Event("SceneLoading"));
    double ata = TimeOf(trace, LogLine("ata"));
    double menuLoaded = TimeOf(trace, Scene("MenuScene", "loaded"));
    double ata2 = TimeOf(trace, LogLine("ata2"));
    double loaded = TimeOf(trace, Event("SceneLoaded"));
    double initialize = TimeOf(trace, Event("Initialize"));

    // The two waits add up to 2.6 s, so SceneLoading may come about 2.583 to 2.617 s after the
    // splash has started.
    EXPECT_NEAR(loading - splashStarted, 2.5 + 0.1, frame);
    // Equal times pass in this chain, since steps that run in the same frame can carry the same
    // time; only a reversed order fails.
    EXPECT_LE(loading, ata);
    EXPECT_LE(ata, menuLoaded);
    EXPECT_LE(menuLoaded, ata2);
    EXPECT_NEAR(loaded - menuLoaded, 1.0, frame);
    EXPECT_NEAR(initialize - loaded, 0.2, frame);
    EXPECT_LT(trace.back()["t"].get<double>(), 6.0 + frame);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "data")) << "--data-dir makes its folder";
}

TEST(StartupScenarioTest, ScriptActionsAreTracedAsInput) {
    ScratchDir dir("script");
    {
        // The inner scope closes the stream, so the text is on disk before the child process reads
        // it.
        std::ofstream script(dir.path / "s.txt");
        script << "# a comment line\n0.5 focus lost\n0.6 focus gained\n1.0 back down\n1.1 back up\n2 quit\n";
    }
    ChildResult run = RunProgram({"--headless", "--script", "s.txt", "--trace", "t.jsonl", "--data-dir", "data"}, {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto trace = ReadTrace(dir.path / "t.jsonl");
    std::vector<std::string> actions;
    for (const json& line : trace) {
        if (line["kind"] == "input") actions.push_back(line["action"]);
    }
    // The comment line leaves no action, while the final quit is traced like the others.
    EXPECT_EQ(actions, (std::vector<std::string>{"focus lost", "focus gained", "back down", "back up", "quit"}));
    EXPECT_NEAR(trace.back()["t"].get<double>(), 2.0, 1.0 / 30);
}

TEST(StartupScenarioTest, BadFlagsAndScriptsGetOneLineAndExitCodeTwo) {
    ScratchDir dir("flags");
    {
        std::ofstream(dir.path / "bad.txt") << "0.5 tap Hud/Jump\nsoon quit\n";
        std::ofstream(dir.path / "typo.txt") << "0.5 tap Hud/Jump\n1 tap Hud/Jummp\n";
        // The length is passed because the string would otherwise end at the NUL after "0.5 t",
        // and the raw bytes would never reach the file.
        std::ofstream(dir.path / "raw.txt") << std::string("0.5 t\0ap \xff\xfe\n", 13);
        std::ofstream(dir.path / "good.txt") << "0.5 tap Hud/Jump\n";
    }
    struct Case {
        const char* why;
        std::vector<std::string> args;
        const char* mentions;
    };
    // Each row gives the arguments and a text that the error line must contain. For scripts that
    // is file and line: bad.txt:2 is "soon quit", whose time is no number, and typo.txt:2 is well
    // formed but names an unknown control. "./good.txt" spells the script's path differently, so
    // comparing the two strings would not find the clash. In the last row bad.txt is malformed
    // too, yet the one line must mention --replay.
    const Case cases[] = {
        {"unknown flag", {"--headless", "--bogus"}, "--bogus"},
        {"until not a number", {"--headless", "--until", "abc"}, "--until"},
        {"until negative", {"--headless", "--until", "-3"}, "--until"},
        {"level out of range", {"--headless", "--level", "4-1"}, "episode"},
        {"level malformed", {"--headless", "--level", "one"}, "--level"},
        {"missing script", {"--headless", "--script", "none.txt"}, "none.txt"},
        {"malformed script line", {"--headless", "--script", "bad.txt"}, "bad.txt:2"},
        {"level number too long for an int", {"--headless", "--level", "99999999999-1"}, "episode"},
        {"level's level too long for an int", {"--headless", "--level", "1-99999999999"}, "level must"},
        {"until not a number at all", {"--headless", "--until", "nan"}, "--until"},
        {"until in hexadecimal", {"--headless", "--until", "0x10"}, "--until"},
        {"until beyond a double", {"--headless", "--until", "1e400"}, "--until"},
        {"empty data folder", {"--headless", "--data-dir", ""}, "--data-dir"},
        {"recording over the script played", {"--headless", "--script", "good.txt", "--record", "./good.txt"}, "--record"},
        {"dump to a folder that does not exist", {"--headless", "--dump-state", "no/such/dump.json"}, "--dump-state"},
        {"control no screen has", {"--headless", "--script", "typo.txt"}, "typo.txt:2"},
        {"raw bytes in a script line", {"--headless", "--script", "raw.txt"}, "raw.txt:1"},
        {"raw bytes in a log path", {"--headless", "--log", "no/such/\xff\x01.log"}, "--log"},
        {"script and replay together", {"--headless", "--script", "bad.txt", "--replay", "bad.txt"}, "--replay"},
    };
    for (const Case& c : cases) {
        ChildResult run = RunProgram(c.args, {.workDir = dir.path});
        EXPECT_EQ(run.exitCode, 2) << c.why;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.why << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.why << ": " << run.err;
        // What the line echoes of the input is shown, never passed through raw to the terminal.
        EXPECT_TRUE(platform::Utf8::IsValid(run.err)) << c.why;
        // Control characters are valid UTF-8, so the check above does not catch them, such as the
        // \x01 in the log path. The last character is left out because it is the line's own
        // newline.
        EXPECT_TRUE(std::none_of(run.err.begin(), run.err.end() - 1,
                                 [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
            << c.why;
    }
    // Checked after all the cases, since the refused --record named this same file and opening it
    // for writing would have emptied it.
    EXPECT_EQ(TempFolder::Read((dir.path / "good.txt").string()), "0.5 tap Hud/Jump\n") << "the script is not truncated";
}

// Every flag on a line of its own with what it does, so a player reading --help sees them all.
TEST(StartupScenarioTest, HelpListsEveryFlagOnOneLineAndVersionPrintsTheVersion) {
    ScratchDir dir("help");
    ChildResult help = RunProgram({"--help"}, {.workDir = dir.path});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const char* flags[] = {"--version", "--help", "--headless", "--until", "--data-dir", "--level", "--script",
                           "--replay", "--record", "--trace", "--dump-state", "--list-ui", "--check-levels", "--log",
                           "--fullscreen", "--mute", "--font"};
    // A flag's line: its names ("-h,--help"), maybe a value's name, and its text after a gap.
    std::map<std::string, int> lineCount;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // Only indented lines describe flags; headings and blank lines are passed over.
        if (line.rfind("  ", 0) != 0) continue;
        EXPECT_EQ(line.rfind("  -", 0), 0u) << "a flag's text runs onto a line of its own: " << line;
        // Takes the text from the third column up to the next space, so "  -h,--help  ..." gives
        // "-h,--help".
        std::string names = line.substr(2, line.find(' ', 2) - 2);
        // Looks for two spaces in a row, so the single space before a value's name does not count
        // as the gap.
        size_t gap = line.find("  ", 2 + names.size());
        EXPECT_TRUE(gap != std::string::npos && line.find_first_not_of(' ', gap) != std::string::npos)
            << "no text for " << names;
        // Splits at the commas. In "-h,--help" the first comma is at 2, which counts "-h" and
        // moves start to 3; no comma follows, so the end is clamped to 9, "--help" is counted, and
        // start becomes 10, which ends the loop.
        for (size_t start = 0; start < names.size();) {
            size_t comma = std::min(names.find(',', start), names.size());
            ++lineCount[names.substr(start, comma - start)];
            start = comma + 1;
        }
    }
    // Indexing the map adds a missing flag with count 0, so it fails here by name; a flag listed
    // twice fails as well.
    for (const char* flag : flags) EXPECT_EQ(lineCount[flag], 1) << flag << " in\n" << help.out;
    // The 17 flags above and -h make 18; a larger map means the help shows a flag that this list
    // lacks.
    EXPECT_EQ(lineCount.size(), std::size(flags) + 1) << "every flag listed here, and -h" << help.out;

    ChildResult version = RunProgram({"--version"}, {.workDir = dir.path});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("kipporoll ") + KIPPO_VERSION + "\n");
}

}  // namespace
}  // namespace kippo::testing
