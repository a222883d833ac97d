#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/UrlOpener.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"
#include "support/TempFolder.hpp"

namespace kippo::platform {
namespace {

TEST(UrlOpenerTest, OnlyPlainWebAddressesReachTheLauncherAsOneArgument) {
    std::vector<std::string> launched;
    UrlOpener::SetLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    Log::SetEchoToStderr(false);
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://kipporoll.example.org/store", true},
        {"HTTP://example.org/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/ ; rm -rf ~", false},
        {"https://example.org/\n--new-window", false},
        {"--help", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) EXPECT_EQ(launched[0], c.url);
    }
    Log::SetEchoToStderr(true);
    UrlOpener::UseDesktopLauncher();
}

// The desktop opener is a stand-in xdg-open on the PATH that notes what it inherited and then
// waits to be let go: the game goes on meanwhile, the child holds neither the log nor the trace,
// and it is reaped once it ends. The log and the trace are the owner's only.
TEST(UrlOpenerTest, TheBrowserIsStartedWithoutWaitingAndInheritsNoLogFiles) {
    namespace fs = std::filesystem;
    testing::TempFolder folder("opener");
    const std::string fake = folder.File("xdg-open");
    std::ofstream(fake) << "#!/bin/sh\n"
                           "DIR=$(dirname \"$0\")\n"
                           "for f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$DIR/inherited\"\n"
                           "echo \"$1\" > \"$DIR/address.tmp\" && mv \"$DIR/address.tmp\" \"$DIR/address\"\n"
                           // Gives up after a few seconds, so an opener that waits fails the test, not hangs it.
                           "i=0; while [ ! -e \"$DIR/release\" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n";
    fs::permissions(fake, fs::perms::owner_all);
    const std::string log = folder.File("game.log"), trace = folder.File("trace.jsonl");
    std::ofstream(log) << "an older log\n";
    ::chmod(log.c_str(), 0644);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.path + ":" + path).c_str(), 1);
    Log::SetEchoToStderr(false);
    ASSERT_TRUE(Log::OpenFile(log));
    ASSERT_TRUE(Trace::Open(trace));
    UrlOpener::UseDesktopLauncher();

    EXPECT_TRUE(UrlOpener::Open("https://kipporoll.example.org/"));
    EXPECT_EQ(UrlOpener::PendingChildren(), 1u) << "the opener is still running: nobody waited for it";
    for (int i = 0; i < 1000 && !fs::exists(folder.File("address")); ++i) ::usleep(10000);
    std::ofstream(folder.File("release")) << "go\n";
    for (int i = 0; i < 1000 && UrlOpener::PendingChildren() > 0; ++i) {
        ::usleep(10000);
        UrlOpener::ReapFinished();
    }
    EXPECT_EQ(UrlOpener::PendingChildren(), 0u);

    Trace::Close();
    Log::CloseFile();
    Log::SetEchoToStderr(true);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(testing::TempFolder::Read(folder.File("address")), "https://kipporoll.example.org/\n");
    std::string inherited = testing::TempFolder::Read(folder.File("inherited"));
    EXPECT_EQ(inherited.find("game.log"), std::string::npos) << inherited;
    EXPECT_EQ(inherited.find("trace.jsonl"), std::string::npos) << inherited;
    for (const std::string& file : {log, trace}) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

}  // namespace
}  // namespace kippo::platform
