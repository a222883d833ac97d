/*
 * Sends each log line to stderr, an optional file and the registered sinks, in that order. All of
 * it shares one state object, built on first use. LogCapture is itself a sink: it registers on
 * construction, stores copies of the lines and unregisters on destruction.
 */
#include "platform/scene/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/device/TextFile.hpp"

namespace kippo::platform {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Debug: return "debug";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.echo) {
        // The text is printed by length because a string_view need not end in a zero byte; the
        // level names are literals, so plain %s works for them.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    if (state.file) {
        std::fprintf(state.file, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
        // Flushed per line so that a crash does not lose buffered lines.
        std::fflush(state.file);
    }
    for (auto& [id, sink] : state.sinks) sink(level, text);
}

// The environment filter applies only here; calling Write with LogLevel::Debug directly bypasses
// it.
void Log::Debug(std::string_view text) {
    if (DebugEnabled()) Write(LogLevel::Debug, text);
}

bool Log::DebugEnabled() {
    const char* value = std::getenv("KIPPO_LOG_DEBUG");
    // Unset, empty and exactly "0" mean off; "00" would count as on.
    return value && *value && std::strcmp(value, "0") != 0;
}

bool Log::OpenFile(const std::string& path) {
    std::string error;
    std::FILE* file = TextFile::OpenPrivateLog(path, error);
    if (!file) return false;
    // The old file is closed only after the new one has opened, so a failed open leaves logging as
    // it was.
    CloseFile();
    State().file = file;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids start at 1 and are not reused, which leaves 0 free to mean "no sink".
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const auto& s) { return s.first == id; }),
                sinks.end());
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
          // The sink holds this object's address, so a LogCapture must stay where it was built.
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines equal to the whole text, not lines that contain it: "load" does not match "load
// done".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [text](const Line& line) { return line.text == text; }));
}

}  // namespace kippo::platform
