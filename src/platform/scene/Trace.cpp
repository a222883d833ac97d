#include "platform/scene/Trace.hpp"

#include <cstdio>

#include "platform/device/TextFile.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

struct TraceState {
    std::FILE* file = nullptr;
    int logSink = 0;
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    // The trace carries the log's lines, so it is as private as the log.
    std::string error;
    std::FILE* file = TextFile::OpenPrivateLog(path, error);
    if (!file) return false;
    TraceState& state = State();
    state.file = file;
    open_ = true;
    state.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
        Write("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
    return true;
}

void Trace::Close() {
    TraceState& state = State();
    if (state.logSink) Log::RemoveSink(state.logSink);
    state.logSink = 0;
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    open_ = false;
}

void Trace::Write(std::string_view kind, Fields fields) {
    TraceState& state = State();
    if (!state.file) return;
    Fields line;
    const Engine* engine = Engine::Current();
    line["t"] = engine ? engine->time().unscaledTime : 0.0;
    line["frame"] = engine ? engine->time().frameCount : 0;
    line["kind"] = kind;
    for (auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 in a name or log text is replaced rather than aborting the run.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), state.file);
    std::fflush(state.file);
}

}  // namespace kippo::platform
