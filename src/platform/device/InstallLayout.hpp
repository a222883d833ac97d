#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {

// Where a program finds what it ships and what the system lends it, wherever it was started
// from. An installed program lives in `<prefix>/bin/` and its files in `<prefix>/share/<name>/`;
// a program run from its build folder has no such folder beside it and keeps to the folder it
// was built from. The working folder never counts, so the game runs from any folder.
class InstallLayout {
public:
    // The folder of the running binary; empty when the system does not say.
    static std::filesystem::path ProgramFolder();
    // The folder `fromProgram` (relative to the binary's folder, as "../share/<name>") when it
    // holds `marker`, else `builtIn`.
    static std::filesystem::path SharedFolder(const std::filesystem::path& fromProgram, std::string_view marker,
                                              const std::filesystem::path& builtIn);
    // The data folders of the freedesktop standard, the user's first: $XDG_DATA_HOME (or
    // ~/.local/share), then $XDG_DATA_DIRS (or /usr/local/share and /usr/share).
    static std::vector<std::filesystem::path> SystemDataFolders();
    // The first of `candidates` that is a regular file; empty when none is.
    static std::filesystem::path FirstFile(const std::vector<std::filesystem::path>& candidates);
};

}  // namespace kippo::platform
