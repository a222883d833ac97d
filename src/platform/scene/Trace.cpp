/*
 * Writes trace events as JSON lines, each stamped from the current engine's clock, or with zeros
 * when there is no engine. While a trace is open, a log sink feeds log lines through the same
 * Write.
 */
#include "platform/scene/Trace.hpp"

#include <fstream>

#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

struct TraceState {
    std::ofstream file;
    int logSink = 0;
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    // Closing first keeps a second Open from leaving two log sinks. If the new file then fails to
    // open, tracing stays off.
    Close();
    std::ofstream file(path, std::ios::trunc);
    if (!file) return false;
    TraceState& state = State();
    state.file = std::move(file);
    open_ = true;
    state.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
        Write("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
    return true;
}

void Trace::Close() {
    TraceState& state = State();
    // Sink ids start at 1, so 0 means none is registered and Close can be repeated.
    if (state.logSink) Log::RemoveSink(state.logSink);
    state.logSink = 0;
    if (state.file.is_open()) state.file.close();
    open_ = false;
}

void Trace::Write(std::string_view kind, Fields fields) {
    TraceState& state = State();
    if (!state.file.is_open()) return;
    Fields line;
    const Engine* engine = Engine::Current();
    line["t"] = engine ? engine->time().unscaledTime : 0.0;
    line["frame"] = engine ? engine->time().frameCount : 0;
    line["kind"] = kind;
    // Copied after the stamps, so a field named "t", "frame" or "kind" would overwrite the stamp.
    for (auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 in a name or log text is replaced rather than aborting the run.
    state.file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    state.file.flush();
}

}  // namespace kippo::platform
