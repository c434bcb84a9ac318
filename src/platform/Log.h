#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Every line is kept in order so that tests and the headless tools can read
// what happened; an optional sink mirrors lines as they arrive (stderr in the desktop game).
// Any thread may write: service callbacks log from their own threads before handing work to
// the main thread. Lines() is for reading once those writers have stopped (tests, tools).
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    Log() = default;
    explicit Log(bool echoToStderr) : echo_(echoToStderr) {}
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    static void Info(std::string_view text) { Current().Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Current().Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Current().Write(LogLevel::Error, text); }

    // The log of the running engine; before an engine exists, a process-wide fallback log.
    static Log& Current();

    void Write(LogLevel level, std::string_view text);
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void SetEcho(bool echoToStderr) { echo_ = echoToStderr; }
    void Clear();

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    std::vector<std::string> Texts() const;

    static const char* LevelName(LogLevel level);

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Sink sink_;
    bool echo_ = false;
};

}  // namespace platform
