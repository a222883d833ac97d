/*
 * Vets a web address and passes it to a replaceable launcher. Open asks Refusal first, so a
 * launcher sees only addresses that passed. The default launcher spawns xdg-open and puts its pid
 * on a list, where it stays until ReapFinished finds that the child has ended. The launcher and
 * the list are process-wide and have no lock, so calls must come from one thread.
 */
#include "platform/device/UrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "platform/scene/Log.hpp"

extern char** environ;

namespace kippo::platform {
namespace {

// Children started by the desktop launcher that have not been reaped yet.
std::vector<pid_t>& Pending() {
    static std::vector<pid_t> pending;
    return pending;
}

bool LaunchDesktop(const std::string& url) {
    UrlOpener::ReapFinished();
    // argv needs writable characters, hence local strings instead of literals.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Zero means only that a child was created. A program that cannot be run may instead show up
    // later, as a failed exit status in ReapFinished.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may take its time handing the address to a browser; the game loop does not wait
    // for it. It is reaped later, so no zombie stays.
    Pending().push_back(pid);
    return true;
}

UrlOpener::Launcher& CurrentLauncher() {
    static UrlOpener::Launcher launcher = LaunchDesktop;
    return launcher;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string UrlOpener::Refusal(std::string_view url) {
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) return "only http and https addresses are opened";
    size_t hostStart = url.find("//") + 2;
    if (hostStart >= url.size() || url[hostStart] == '/') return "the address has no host";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 in an address is not refused here.
        if (u < 0x21 || u == 0x7f) return "the address holds a blank or a control character";
    }
    return {};
}

bool UrlOpener::Open(std::string_view url) {
    std::string why = Refusal(url);
    if (!why.empty()) {
        Log::Warning("not opening \"" + std::string(url) + "\": " + why);
        return false;
    }
    std::string address(url);
    if (!CurrentLauncher()(address)) {
        Log::Warning("could not open \"" + address + "\"");
        return false;
    }
    Log::Info("opened " + address);
    return true;
}

void UrlOpener::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

void UrlOpener::UseDesktopLauncher() { CurrentLauncher() = LaunchDesktop; }

void UrlOpener::ReapFinished() {
    std::vector<pid_t>& pending = Pending();
    std::erase_if(pending, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;  // still running
        // If waitpid fails, `status` was never filled in, so the pid is dropped without a warning.
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Log::Warning("xdg-open could not show the address (it ended with status " + std::to_string(status) + ")");
        return true;
    });
}

size_t UrlOpener::PendingChildren() { return Pending().size(); }

}  // namespace kippo::platform
