#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kippo::platform {

// Opens a web address for the player in the desktop's browser. Only http and https addresses
// are opened, and the address goes to the opener as one argument, never through a shell, so no
// address can run a command. Headless runs and tests swap the launcher for one that only records.
class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    // True when the address was handed to the launcher.
    static bool Open(std::string_view url);
    // Why an address is refused, or empty when it may be opened.
    static std::string Refusal(std::string_view url);

    // The default launcher runs `xdg-open URL` in a child process and does not wait for it.
    static void SetLauncher(Launcher launcher);
    static void UseDesktopLauncher();
    // Reaps the launcher's children that have ended, without waiting for the others; the
    // engine calls it every frame. A child that failed is logged.
    static void ReapFinished();
    static size_t PendingChildren();
};

}  // namespace kippo::platform
