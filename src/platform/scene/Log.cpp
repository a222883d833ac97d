#include "platform/scene/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace kippo::platform {
namespace {

struct LogState {
    std::ofstream file;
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
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.echo) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    if (state.file.is_open()) {
        state.file << '[' << LogLevelName(level) << "] " << text << '\n';
        state.file.flush();
    }
    for (auto& [id, sink] : state.sinks) sink(level, text);
}

bool Log::OpenFile(const std::string& path) {
    std::ofstream file(path, std::ios::trunc);
    if (!file) return false;
    State().file = std::move(file);
    return true;
}

void Log::CloseFile() { State().file.close(); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

int Log::AddSink(Sink sink) {
    LogState& state = State();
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
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [text](const Line& line) { return line.text == text; }));
}

}  // namespace kippo::platform
