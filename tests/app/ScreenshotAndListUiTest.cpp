#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/ads/AdSettings.hpp"
#include "support/ChildProcess.hpp"

namespace kippo {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    // Runs the program in `folder`, with folder/home as the user's home; its exit code. What it
    // printed is in `last`.
    int Run(const std::vector<std::string>& flags) {
        last = testing::RunProgram(
            flags,
            {.environment = {"HOME=" + (folder / "home").string()}, .unset = {"XDG_DATA_HOME"}, .workDir = folder});
        return last.exitCode;
    }
    std::string Read(const std::string& name) { return testing::TempFolder::Read((folder / name).string()); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    testing::TempFolder temp{"shot"};
    fs::path folder = temp.path;
    testing::ChildResult last;
};

TEST_F(ProgramTest, AScriptedScreenshotIsDrawnOffscreenInAHeadlessRun) {
    Write("shots.script",
          "0.1 screenshot shot.png\n"
          "0.2 screenshot missing/shot.png\n"
          "0.5 quit\n");
    ASSERT_EQ(Run({"--headless", "--data-dir", "data", "--log", "run.log", "--script", "shots.script"}), 0) << last.err;
    SDL_Surface* png = IMG_Load((folder / "shot.png").c_str());
    ASSERT_NE(png, nullptr) << "a relative path is relative to the working folder";
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    std::string log = Read("run.log");
    size_t first = log.find("screenshot \"missing/shot.png\" refused");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("refused", first + 40), std::string::npos) << "one line only";
}

// A fresh player's machine: printing the controls reads, writes and makes no save, neither in
// the folder given nor in the user's own data folder, and prints nothing but the names.
TEST_F(ProgramTest, ListUiPrintsOnlyTheControlsAndLeavesTheDataFolderAlone) {
    fs::create_directories(folder / "home");
    for (std::vector<std::string> flags :
         {std::vector<std::string>{"--list-ui", "--data-dir", "data"}, std::vector<std::string>{"--list-ui"}}) {
        const std::string where = flags.size() > 1 ? "--data-dir data" : "";
        EXPECT_EQ(Run(flags), 0) << last.err;
        EXPECT_EQ(last.err, "") << where;
        std::istringstream names(last.out);
        std::set<std::string> listed;
        for (std::string line; std::getline(names, line);) {
            EXPECT_NE(line.find('/'), std::string::npos) << "names are Menu/Control: " << line;
            listed.insert(line);
        }
        for (const char* panel : {"Hud/Ball0", "Hud/Ball1", "Hud/Ball2", "Hud/Ball3", "Hud/Ball4"})
            EXPECT_TRUE(listed.count(panel)) << "the ball row's panel " << panel;
        // Controls made only when they show: a power ball's button, the house ads' buttons.
        EXPECT_TRUE(listed.count("PowerUpMenu/Power"));
        for (const char* ad : {"Ad/Close", "Ad/Skip"})
            EXPECT_EQ(listed.count(ad), content::AdSettings::kHouseNetwork ? 1u : 0u) << ad << ", which scripts press";
        EXPECT_FALSE(fs::exists(folder / "data")) << where;
        EXPECT_TRUE(fs::is_empty(folder / "home")) << where;
    }
}

}  // namespace
}  // namespace kippo
