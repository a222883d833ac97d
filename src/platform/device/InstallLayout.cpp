/*
 * Locates files from the running binary's own path, the environment and lists of candidates. The
 * file-system queries take an error_code, so a failed lookup gives an empty path or the fallback
 * instead of an exception.
 */
#include "platform/device/InstallLayout.hpp"

#include <cstdlib>
#include <system_error>

namespace kippo::platform {
namespace fs = std::filesystem;

fs::path InstallLayout::ProgramFolder() {
    std::error_code error;
    // Linux's link to the running binary, independent of how the program was started.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    return self.parent_path();
}

fs::path InstallLayout::SharedFolder(const fs::path& fromProgram, std::string_view marker, const fs::path& builtIn) {
    fs::path program = ProgramFolder();
    if (!program.empty() && !fromProgram.empty()) {
        // From /opt/k/bin, "../share/k" becomes /opt/k/share/k; the ".." is folded as text,
        // without reading the disk.
        fs::path shared = (program / fromProgram).lexically_normal();
        std::error_code error;
        if (fs::exists(shared / fs::path(marker), error)) return shared;
    }
    return builtIn;
}

std::vector<fs::path> InstallLayout::SystemDataFolders() {
    std::vector<fs::path> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home) {
        folders.emplace_back(home);
    } else if (user && *user) {
        folders.push_back(fs::path(user) / ".local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    // For "/a::/b" the rounds find "/a", an empty entry that is skipped, then "/b"; start is then
    // 7, past the size of 6, and the loop ends.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        // Relative entries are not allowed by the standard: they would depend on the working folder.
        if (end > start && list[start] == '/') folders.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

fs::path InstallLayout::FirstFile(const std::vector<fs::path>& candidates) {
    for (const fs::path& candidate : candidates) {
        // An error on one candidate counts as not found, and the search goes on.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace kippo::platform
