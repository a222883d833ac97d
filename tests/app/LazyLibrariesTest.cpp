#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"

namespace kippo {
namespace {

// The dynamic loader says which libraries it looks for (glibc's LD_DEBUG): a headless run of a
// level loads none of SDL's sound, picture or font libraries; a screenshot opens the picture
// and font ones, and the picture is written.
TEST(LazyLibrariesTest, AHeadlessRunOpensTheSoundPictureAndFontLibrariesOnlyForAScreenshot) {
    testing::TempFolder temp("lazy");
    std::ofstream(temp.File("plain.script")) << "1.0 quit\n";
    std::ofstream(temp.File("shot.script")) << "0.5 screenshot " << temp.File("shot.png") << "\n1.0 quit\n";
    auto run = [&](const char* script) {
        return testing::RunChild({KIPPO_BINARY, "--headless", "--data-dir", temp.File("data"), "--level", "1-1",
                                  "--script", temp.File(script)},
                                 {.environment = {"LD_DEBUG=libs"}});
    };
    auto plain = run("plain.script");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_NE(plain.err.find("find library=libSDL2-2.0.so.0"), std::string::npos) << "no loader output";
    for (const char* library : {"libSDL2_mixer", "libSDL2_image", "libSDL2_ttf"})
        EXPECT_EQ(plain.err.find(library), std::string::npos) << library << " was loaded";

    auto shot = run("shot.script");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_TRUE(std::filesystem::exists(temp.File("shot.png")));
    for (const char* library : {"libSDL2_image", "libSDL2_ttf"})
        EXPECT_NE(shot.err.find(library), std::string::npos) << library << " was not opened";
    EXPECT_EQ(shot.err.find("libSDL2_mixer"), std::string::npos);
}

}  // namespace
}  // namespace kippo
