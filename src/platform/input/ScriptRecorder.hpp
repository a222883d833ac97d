#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "platform/input/Script.hpp"

namespace kippo::platform {

// Writes the player's actions as a play script (`--record`): every on-screen control going down
// or up, however it was pressed, and the back key, focus, app and quit actions.
class ScriptRecorder {
public:
    // False, with the reason, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return file_.is_open(); }
    // The game time of the frame that the next actions take effect in.
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void Record(ScriptAction::Kind kind, std::string_view arg = {});

private:
    std::ofstream file_;
    double frameTime_ = 0;
};

}  // namespace kippo::platform
