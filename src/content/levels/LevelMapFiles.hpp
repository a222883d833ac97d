#pragma once

#include <string>

namespace kippo::content {

// Where the game finds the map of a level, and whether there is one yet: levels without a map
// show as "coming soon" in the level selection and are never offered as the next level.
class LevelMapFiles {
public:
    // The folder holding e1/ to e3/: the game's own levels, or the folder named by the
    // environment variable KIPPO_LEVELS_DIR (a level designer tries maps there without touching
    // the game's files; the tests play an episode whose later levels have no map yet).
    static std::string Folder();
    // "e1/l05.tmj": the map of level `level` (1-based) of `episode`, under the levels folder.
    static std::string RelativePath(int episode, int level);
    // The map's full path in that folder.
    static std::string Path(int episode, int level);
    // Whether that map file is there; false for numbers outside the game's episodes and levels.
    static bool Exists(int episode, int level);
    // How messages name the map: under "assets/levels/" for the game's own levels.
    static std::string DisplayPath(int episode, int level);
};

}  // namespace kippo::content
