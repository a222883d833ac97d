#include <gtest/gtest.h>

#include "platform/device/UrlOpener.hpp"
#include "platform/scene/Log.hpp"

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

}  // namespace
}  // namespace kippo::platform
