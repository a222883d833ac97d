#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempFolder.hpp"

namespace kippo::testing {

// A levels folder that holds only the first `mapsKept` maps of episode 1 (copies of the shipped
// ones), for the tests of what the game does when a level without a map is reached: the shipped
// game has every map. While it lives, the game in this process reads its levels from there
// (KIPPO_LEVELS_DIR); `Environment()` points a child program at it too.
class FewLevelMaps {
public:
    explicit FewLevelMaps(int mapsKept = 3) : folder_("few-levels") {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(folder_.path) / "e1");
        for (int level = 1; level <= mapsKept; ++level) {
            std::string name = "e1/l" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".tmj";
            fs::copy_file(fs::path(KIPPO_ASSETS_DIR) / "levels" / name, fs::path(folder_.path) / name);
        }
        if (const char* before = std::getenv(kVariable)) before_ = before;
        ::setenv(kVariable, folder_.path.c_str(), 1);
    }
    ~FewLevelMaps() {
        if (before_) {
            ::setenv(kVariable, before_->c_str(), 1);
        } else {
            ::unsetenv(kVariable);
        }
    }
    FewLevelMaps(const FewLevelMaps&) = delete;
    FewLevelMaps& operator=(const FewLevelMaps&) = delete;

    // "KIPPO_LEVELS_DIR=…", for a child program's environment.
    std::string Environment() const { return std::string(kVariable) + "=" + folder_.path; }
    // How the game names a map of this folder in its messages.
    std::string MapPath(int episode, int level) const {
        return folder_.path + "/e" + std::to_string(episode) + "/l" + (level < 10 ? "0" : "") + std::to_string(level) +
               ".tmj";
    }

private:
    static constexpr const char* kVariable = "KIPPO_LEVELS_DIR";
    TempFolder folder_;
    std::optional<std::string> before_;
};

}  // namespace kippo::testing
