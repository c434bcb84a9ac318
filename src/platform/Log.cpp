/*
 * Stores each log line in order under a mutex, then passes it to an optional sink and an optional
 * stderr echo. Readers take the same mutex, and Texts hands back copies, so its result stays valid
 * while other threads write.
 */
#include "platform/Log.h"

#include <cstdio>

#include "platform/Engine.h"

namespace platform {

// The fallback is built on first use and echoes to stderr; lines kept there are not moved to an
// engine's log later.
Log& Log::Current() {
    if (Engine::HasCurrent()) return Engine::Current().log();
    static Log fallback(true);  // lines written before any engine exists (tool start-up)
    return fallback;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    // Outside the lock: a sink may itself log.
    if (sink_) sink_(line);
    // A string_view need not end in a null, so the length goes in as the precision.
    if (echo_)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool Log::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Log::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace platform
