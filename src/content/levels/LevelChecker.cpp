/*
 * Loads every map found under the levels folder and gathers into one report what the loader and
 * the placement rules hold against it. CheckAll fills the report; Run prints it and turns it into
 * the exit code. Faults are collected rather than thrown, so one run shows those of every map
 * listed.
 */
#include "content/levels/LevelChecker.hpp"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "game/core/GameShape.hpp"

namespace kippo::content {
namespace {

using game::GameShape;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why the game would never open this map, or "" when the path is fine. Only the episode
// folders e<N> are read by the game; other folders (test maps) are free.
std::string PlacementProblem(const std::filesystem::path& relative) {
    // The first part is the file name itself for a map lying directly in levels: "e1.tmj" is not
    // all digits after the e, so it is left free.
    auto part = relative.begin();
    std::string folder = part->string();
    if (folder.size() < 2 || folder[0] != 'e' || !AllDigits(folder.substr(1))) return "";
    // At most three digits are read, so the number cannot overflow: "e12345" reads as 123 and is
    // then refused by its length.
    int episode = std::stoi(folder.substr(1, 3));
    if (folder.size() > 4 || episode < 1 || episode > GameShape::kEpisodeCount) {
        return "the game has episodes e1 to e" + std::to_string(GameShape::kEpisodeCount) + " only";
    }
    std::string name = relative.filename().string();
    bool named = std::distance(relative.begin(), relative.end()) == 2 && name.size() == 7 && name[0] == 'l' &&
                 AllDigits(name.substr(1, 2));
    // 0 stands for a name of the wrong form, so it fails the range test below together with "l00".
    int level = named ? std::stoi(name.substr(1, 2)) : 0;
    if (level < 1 || level > GameShape::kLevelsPerEpisode) {
        return "the game reads e<episode>/l01.tmj to l" + std::to_string(GameShape::kLevelsPerEpisode) + ".tmj only";
    }
    return "";
}

}  // namespace

std::string LevelCheckReport::Summary() const {
    std::string text = "check-levels: " + std::to_string(maps) + (maps == 1 ? " map, " : " maps, ");
    // Goes by the errors, not by failedMaps: a missing folder gives "0 maps, 0 with errors (1
    // error)".
    if (ok()) return text + "all valid";
    return text + std::to_string(failedMaps) + " with errors (" + std::to_string(errors.size()) +
           (errors.size() == 1 ? " error)" : " errors)");
}

LevelCheckReport LevelChecker::CheckAll(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    LevelCheckReport report;
    const fs::path levels = assetsDir / "levels";
    // A path ending in a slash has an empty file name, so "assets/" takes its name from the parent
    // path, "assets".
    const fs::path shown = assetsDir.filename().empty() ? assetsDir.parent_path().filename() : assetsDir.filename();
    const std::string shownLevels = (shown / "levels").generic_string();

    std::error_code error;
    if (!fs::is_directory(levels, error)) {
        report.errors.push_back({shownLevels, 0, "", "", "no such folder (" + levels.string() + ")"});
        return report;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(levels, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".tmj" && it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) report.errors.push_back({shownLevels, 0, "", "", "cannot list the folder: " + error.message()});
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        fs::path relative = file.lexically_relative(levels);
        std::string name = (shown / "levels" / relative).generic_string();
        LevelMapLoad load = LevelMapLoader::LoadFile(file, name);
        std::string placement = PlacementProblem(relative);
        // Joins the map's own errors before the count, so a map both faulty and misplaced is one
        // failed map.
        if (!placement.empty()) load.errors.push_back({name, 0, "", "", placement});
        ++report.maps;
        if (!load.errors.empty()) ++report.failedMaps;
        report.errors.insert(report.errors.end(), load.errors.begin(), load.errors.end());
    }
    if (files.empty() && report.errors.empty()) {
        report.errors.push_back({shownLevels, 0, "", "", "holds no level maps (.tmj)"});
    }
    return report;
}

int LevelChecker::Run(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& errors) {
    LevelCheckReport report = CheckAll(assetsDir);
    for (const LevelMapError& error : report.errors) errors << error.ToString() << '\n';
    out << report.Summary() << '\n';
    return report.ok() ? 0 : 1;
}

}  // namespace kippo::content
