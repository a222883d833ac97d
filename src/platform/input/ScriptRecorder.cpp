#include "platform/input/ScriptRecorder.hpp"

#include <cmath>
#include <cstdio>

namespace kippo::platform {

bool ScriptRecorder::Open(const std::string& path, std::string& error) {
    file_.open(path, std::ios::trunc);
    if (!file_) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    file_ << "# recorded by kipporoll --record; replay with --script (or --replay)\n";
    return true;
}

void ScriptRecorder::Record(ScriptAction::Kind kind, std::string_view arg) {
    if (!file_.is_open()) return;
    // Rounded down to a ten-thousandth: a replay applies an action on the first frame whose time
    // reaches it, and frames are far longer than the rounding, so it lands on the same frame.
    double time = std::floor(frameTime_ * 10000.0 + 1e-6) / 10000.0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.4f", time);
    std::string text = stamp;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    file_ << text << ' ' << ScriptActionName(kind);
    if (!arg.empty()) file_ << ' ' << arg;
    file_ << '\n';
    file_.flush();
}

}  // namespace kippo::platform
