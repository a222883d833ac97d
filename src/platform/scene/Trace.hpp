#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kippo::platform {

// The run's trace: one JSON object a line with "t" (unscaled game time since start, seconds, so a
// frozen time scale never stops the clock of a trace), "frame" and "kind", then the kind's fields.
// Off unless opened; Write is then a cheap no-op. Log lines are traced as kind "log".
class Trace {
public:
    using Fields = nlohmann::ordered_json;

    static bool Open(const std::string& path);
    static void Close();
    // Asked on every event of the bus: a plain flag.
    static bool enabled() { return open_; }
    static void Write(std::string_view kind, Fields fields);

private:
    static inline bool open_ = false;
};

}  // namespace kippo::platform
