#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kippo {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : folder(fs::temp_directory_path() / ("kippo-shot-" + std::to_string(getpid()))) {
        fs::create_directories(folder);
    }
    ~ProgramTest() override { fs::remove_all(folder); }

    // Runs the program in `folder`, with folder/home as the user's home; its exit code.
    int Run(const std::string& arguments) {
        std::string command =
            "cd '" + folder.string() + "' && env -u XDG_DATA_HOME HOME='" + (folder / "home").string() + "' '" KIPPO_BINARY "' " +
            arguments + " > out.txt 2> err.txt";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    fs::path folder;
};

TEST_F(ProgramTest, AScriptedScreenshotIsDrawnOffscreenInAHeadlessRun) {
    Write("shots.script",
          "0.1 screenshot shot.png\n"
          "0.2 screenshot missing/shot.png\n"
          "0.5 quit\n");
    ASSERT_EQ(Run("--headless --data-dir data --log run.log --script shots.script"), 0) << Read("err.txt");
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
    for (const char* where : {"--data-dir data", ""}) {
        EXPECT_EQ(Run(std::string("--list-ui ") + where), 0) << Read("err.txt");
        EXPECT_EQ(Read("err.txt"), "") << where;
        std::istringstream names(Read("out.txt"));
        std::set<std::string> listed;
        for (std::string line; std::getline(names, line);) {
            EXPECT_NE(line.find('/'), std::string::npos) << "names are Menu/Control: " << line;
            listed.insert(line);
        }
        for (const char* panel : {"Hud/Ball0", "Hud/Ball1", "Hud/Ball2", "Hud/Ball3", "Hud/Ball4"})
            EXPECT_TRUE(listed.count(panel)) << "the ball row's panel " << panel;
        EXPECT_FALSE(fs::exists(folder / "data")) << where;
        EXPECT_TRUE(fs::is_empty(folder / "home")) << where;
    }
}

}  // namespace
}  // namespace kippo
