/*
 * Runs the game binary headless in a child process with KIPPO_SCREEN_SIZE set, and checks that a
 * scripted screenshot comes out at that size, while a malformed or out-of-range size ends the run
 * with exit code 2.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"

namespace kippo {
namespace {

TEST(HeadlessScreenSizeTest, ScreenshotsTakeTheSizeFromTheEnvironmentAndABadSizeIsRefused) {
    testing::TempFolder temp("screen");
    std::ofstream(temp.File("shot.script")) << "0.2 screenshot " << temp.File("wide.png") << "\n0.3 quit\n";
    std::vector<std::string> args{KIPPO_BINARY, "--headless", "--data-dir", temp.File("data"), "--script",
                                  temp.File("shot.script")};
    auto run = testing::RunChild(args, {.environment = {"KIPPO_SCREEN_SIZE=2400x1080"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* png = IMG_Load(temp.File("wide.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 2400);
    EXPECT_EQ(png->h, 1080);
    SDL_FreeSurface(png);

    for (const char* bad : {"2400", "2400x", "99999x1080", "10x10", "2400x1080x3"}) {
        // The arguments are those of the run that passed, so the environment value alone can cause
        // the refusal.
        auto refused = testing::RunChild(args, {.environment = {std::string("KIPPO_SCREEN_SIZE=") + bad}});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.err.find("KIPPO_SCREEN_SIZE"), std::string::npos) << bad << ": " << refused.err;
        // One newline means the refusal is a single line, with no other output on stderr.
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << bad << ": " << refused.err;
    }
}

}  // namespace
}  // namespace kippo
