#include "platform/Log.h"

#include <cstdio>

#include "platform/Engine.h"

namespace platform {

Log& Log::Current() {
    if (Engine::HasCurrent()) return Engine::Current().log();
    static Log fallback;  // lines written before any engine exists (tool start-up)
    fallback.SetEcho(true);
    return fallback;
}

void Log::Write(LogLevel level, std::string_view text) {
    lines_.push_back(LogLine{level, std::string(text)});
    if (sink_) sink_(lines_.back());
    if (echo_)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
}

bool Log::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Log::Texts() const {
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
