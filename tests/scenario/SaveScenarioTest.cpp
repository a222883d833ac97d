// The whole program loads and saves the game: scenario runs of kipporoll with a data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"
#include "support/SaveSandbox.hpp"
#include "support/TempFolder.hpp"

namespace kippo {
namespace {

namespace fs = std::filesystem;
using testing::RunChild;

// Each test gets its own fixture and so its own temporary folder, and a save or trace from one
// test can't reach another. The game runs as a child process, so the tests judge it by what it
// leaves behind: exit code, stderr, trace, state dump and save file.
class SaveScenarioTest : public ::testing::Test {
protected:
    std::string In(const std::string& name) const { return temp.File(name); }
    static std::string Read(const std::string& path) { return testing::TempFolder::Read(path); }
    testing::ChildResult Play(std::vector<std::string> flags, std::vector<std::string> environment = {}) {
        flags.insert(flags.begin(), "--headless");
        return testing::RunProgram(flags, {.environment = std::move(environment)});
    }
    // The save file's entries, decrypted by the openssl tool.
    std::map<std::string, std::string> Decrypt(const std::string& file, const std::string& keyHex) {
        // The same hex string serves as both key and IV. The -a and -A flags make openssl read the
        // file as base64 on a single line.
        auto plain = RunChild({"openssl", "enc", "-d", "-aes-128-cbc", "-K", keyHex, "-iv", keyHex, "-a", "-A", "-in", file});
        EXPECT_EQ(plain.exitCode, 0) << plain.err;
        std::map<std::string, std::string> entries;
        std::string text = plain.out;
        // Entries are separated by " ; ". The last one has no separator after it, so find returns
        // npos, the rest of the text is taken and the loop breaks.
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find(" ; ", start);
            std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // The first and last " : " bound the value, so a value may hold that separator itself.
            // "Coins : 100 : System.Int32" is stored under "Coins" as "100 System.Int32". An entry
            // with fewer than two separators is skipped.
            size_t a = entry.find(" : "), b = entry.rfind(" : ");
            if (a != std::string::npos && b > a) {
                std::string value = entry.substr(a + 3, b - a - 3);
                // Undoes the escaping of colons by dropping the backslash: "10\:30" becomes
                // "10:30". Each pass shortens the value, so the loop ends.
                for (size_t at; (at = value.find("\\:")) != std::string::npos;) value.erase(at, 1);
                entries[entry.substr(0, a)] = value + " " + entry.substr(b + 3);
            }
            if (end == std::string::npos) break;
            start = end + 3;
        }
        return entries;
    }
    testing::TempFolder temp{"scenario"};
};

TEST_F(SaveScenarioTest, PlainRunSavesTheWholeGameAndASecondRunWritesTheSameBytes) {
    const std::string data = In("data");
    auto run = Play({"--data-dir", data, "--until", "5", "--trace", In("trace.jsonl"), "--dump-state", In("state.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto entries = Decrypt(data + "/a.bin", testing::PrefsKeyHex());
    // The count has to come before the lookups below, because operator[] adds an empty entry for a
    // missing key. It is exact, so a newly saved key changes it.
    EXPECT_EQ(entries.size(), 73u);
    EXPECT_EQ(entries["Coins"], "100 System.Int32");
    EXPECT_EQ(entries["Gems"], "10 System.Int32");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entries["clearedLevels" + std::to_string(i)], "1 System.Int32");
    const char* owned[] = {"True", "True", "False", "False", "True"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(entries["unlockBall" + std::to_string(i)], std::string(owned[i]) + " System.Boolean");
    EXPECT_NE(entries["LastGiftingTime"].find("System.String"), std::string::npos);

    auto saves = testing::ReadTrace(In("trace.jsonl"), "save");
    // ASSERT rather than EXPECT, since front() below needs a save to look at.
    ASSERT_GE(saves.size(), 2u) << "at start-up and on the way out";
    EXPECT_LT(saves.front()["t"].get<double>(), 0.1) << "the session manager saves as the game starts";
    EXPECT_GT(saves.front()["bytes"].get<int>(), 1000);

    auto state = nlohmann::json::parse(Read(In("state.json")));
    EXPECT_EQ(state["Coins"], 100);
    EXPECT_EQ(state["Gems"], 10);
    EXPECT_EQ(state["DailyGiftisReady"], false) << "the first start is the last gift";
    // The state dump holds the bare value, while Decrypt appends the type name, so the type is
    // added here before comparing.
    EXPECT_EQ(state["LastGiftingTime"].get<std::string>() + " System.String", entries["LastGiftingTime"]);

    // Read before the second run, which writes to the same file. Equal bytes then show that
    // loading and saving again changes no entry, their order or the gift time.
    const std::string first = Read(data + "/a.bin");
    auto again = Play({"--data-dir", data, "--until", "5"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Read(data + "/a.bin"), first);
}

TEST_F(SaveScenarioTest, ScriptedInterruptionsAndTheHeldBackKeySave) {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the child process opens it.
    std::ofstream(In("play.script")) << "1 focus lost\n1.5 focus gained\n2 app pause\n2.5 app resume\n"
                                        "3 back down\n3.5 back up\n";
    auto run = Play({"--data-dir", In("data"), "--until", "4", "--script", In("play.script"), "--trace", In("trace.jsonl")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto inRange = [&](double from, double to) {
        int count = 0;
        for (const auto& save : testing::ReadTrace(In("trace.jsonl"), "save")) {
            double t = save["t"];
            // Both bounds sit a microsecond early, so a save on a shared edge counts once: one
            // traced at 3.4999999 falls in the window from 3.5, not the one before.
            if (t > from - 1e-6 && t < to - 1e-6) ++count;
        }
        return count;
    };
    EXPECT_EQ(inRange(0.9, 1.1), 1) << "focus lost";
    EXPECT_EQ(inRange(1.4, 1.6), 1) << "focus gained";
    EXPECT_EQ(inRange(1.9, 2.1), 1) << "pause";
    EXPECT_EQ(inRange(2.4, 2.6), 1) << "resume";
    // Half a second at 60 frames a second gives 30 saves.
    EXPECT_EQ(inRange(3.0, 3.5), 30) << "every frame of the half second the back key is held";
    // The window stops short of 4 s, when the run ends and saves once more on its way out.
    EXPECT_EQ(inRange(3.5, 3.99), 0);
}

TEST_F(SaveScenarioTest, KeyFromTheEnvironmentIsTheFilesKey) {
    // AES-128 takes a 16-byte key, and this text is exactly 16 characters long.
    const std::string key = "ZanzibarOtter_42";
    auto run = Play({"--data-dir", In("data"), "--until", "0.1"}, {"KIPPO_PREFS_KEY=" + key});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string hex;
    // Taken as unsigned char so that a byte above 0x7f would not be sign-extended and print more
    // than two digits.
    for (unsigned char c : key) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    EXPECT_EQ(Decrypt(In("data") + "/a.bin", hex)["Coins"], "100 System.Int32");
    EXPECT_EQ(run.err.find(key), std::string::npos) << "the key never goes to the log";
}

// /proc takes no new files, not even from root.
TEST_F(SaveScenarioTest, FolderThatCannotBeWrittenWarnsAndTheGameKeepsRunning) {
    if (!fs::is_directory("/proc/self")) GTEST_SKIP() << "needs Linux's /proc";
    auto run = Play({"--data-dir", "/proc", "--until", "5", "--trace", In("trace.jsonl")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The failed write has to be reported on stderr, yet the exit code above stays 0.
    EXPECT_NE(run.err.find("PlayerPrefs:Flush() opening file for writing failed: /proc/a.bin"), std::string::npos)
        << run.err;
    auto scenes = testing::ReadTrace(In("trace.jsonl"), "scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "MenuScene") << "the game went on to the menus";
}

}  // namespace
}  // namespace kippo
