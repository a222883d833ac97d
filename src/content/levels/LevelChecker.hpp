#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/levels/LevelMapLoader.hpp"

namespace kippo::content {

struct LevelCheckReport {
    int maps = 0;
    int failedMaps = 0;
    std::vector<LevelMapError> errors;

    bool ok() const { return errors.empty(); }
    // One line: "check-levels: 4 maps, all valid" or "check-levels: 4 maps, 1 with errors (3 errors)".
    std::string Summary() const;
};

// `kipporoll --check-levels`: loads every map under <assets>/levels the way the game does and
// checks that the episode folders hold only files the game can find (e<1-3>/l<01-20>.tmj).
class LevelChecker {
public:
    // Files are named from the assets folder down: "assets/levels/e1/l02.tmj".
    static LevelCheckReport CheckAll(const std::filesystem::path& assetsDir);
    // Writes each error on its own line to `errors` and the summary to `out`; the exit code
    // (0 when every map is valid, 1 otherwise).
    static int Run(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& errors);
};

}  // namespace kippo::content
