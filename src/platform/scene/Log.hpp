#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {

// Debug lines are written only when KIPPO_LOG_DEBUG is set to a value other than 0.
enum class LogLevel { Info, Warning, Error, Debug };

std::string_view LogLevelName(LogLevel level);

// The platform's debug log. Lines go to stderr, to the --log file when one is open, and to
// every sink (the trace, tests). Everything runs on the main thread, so there is no locking.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // For what only a developer should see, such as the decrypted save: off unless asked for.
    static void Debug(std::string_view text);
    static bool DebugEnabled();
    static void Write(LogLevel level, std::string_view text);

    // Opens (truncates) the log file, owner-only and closed in programs the game starts; false
    // with nothing changed when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Tests and headless tools may keep stderr quiet; the file and the sinks still get every line.
    static void SetEchoToStderr(bool echo);

    // Returns an id for RemoveSink. A sink must not add or remove sinks while it runs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects the log lines written while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int sinkId_;
    std::vector<Line> lines_;
};

}  // namespace kippo::platform
