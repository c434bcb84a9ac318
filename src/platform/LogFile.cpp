#include "platform/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path Earlier(const fs::path& path, int n) {
    return fs::path(path.string() + "." + std::to_string(n));
}

// "2026-12-23 16:44:04" in UTC, so that lines from players in any zone read alike.
std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

LogFile::LogFile(fs::path path, std::uintmax_t limit) : path_(std::move(path)), limit_(limit) {}

std::unique_ptr<LogFile> LogFile::Open(fs::path path, std::string& problem, std::uintmax_t limit) {
    std::unique_ptr<LogFile> file(new LogFile(std::move(path), limit));
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file->path_, error);
    file->size_ = error ? 0 : size;
    // A file already at its limit (the last session ended on a full one) starts afresh.
    if (file->size_ >= limit) file->Rotate();
    if (!file->Reopen()) {
        problem = "cannot append to " + file->path_.string();
        return nullptr;
    }
    return file;
}

bool LogFile::Reopen() {
    out_.close();
    out_.clear();
    out_.open(path_, std::ios::app | std::ios::binary);
    return out_.is_open();
}

void LogFile::Rotate() {
    std::error_code ignored;
    out_.close();
    fs::remove(Earlier(path_, kKept), ignored);
    for (int n = kKept - 1; n >= 1; --n)
        fs::rename(Earlier(path_, n), Earlier(path_, n + 1), ignored);
    fs::rename(path_, Earlier(path_, 1), ignored);
    size_ = 0;
}

void LogFile::Write(const LogLine& line) {
    const std::string text = Stamp() + " [" + Log::LevelName(line.level) + "] " + line.text + "\n";
    std::lock_guard lock(mutex_);
    if (size_ > 0 && size_ + text.size() > limit_) {
        Rotate();
        if (!Reopen()) return;
    }
    if (!out_.is_open()) return;
    out_ << text;
    // Flushed at once: the line a player needs is the one written just before a crash.
    out_.flush();
    size_ += text.size();
}

}  // namespace platform
