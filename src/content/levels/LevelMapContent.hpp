#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace kippo::content {

// On a level object of the level scene: the first time the object is switched on, reads its
// map and builds the level's content under it (LevelContentLoader), which starts the level.
// Only the level being played is ever read. A missing or broken map is said in the log and
// takes the player back to the main menu with a message box; the level object stays empty.
class LevelMapContent : public platform::Component {
public:
    std::string mapFile;      // the file read
    std::string displayName;  // how the log names it: "assets/levels/e1/l05.tmj"
    std::string levelName;    // "1-5": episode and level as the player counts them

    bool built() const { return built_; }

protected:
    void OnEnable() override;

private:
    void GiveUp(const std::string& why, const std::string& notice);

    bool built_ = false;
    bool failed_ = false;
};

}  // namespace kippo::content
