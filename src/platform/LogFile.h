#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "platform/Log.h"

namespace platform {

// The desktop game's log on disk, where a player (or whoever helps them) can find it:
// "velmora.log" in the data folder, one stamped line per log line. It never grows past its
// limit: when it would, it becomes "velmora.log.1" (the one before that "velmora.log.2", and
// older ones go) and a new file starts. Any thread may write, as to the log itself.
class LogFile {
  public:
    static constexpr std::uintmax_t kDefaultLimit = 256 * 1024;
    static constexpr int kKept = 2;  // earlier files kept beside the current one

    // None when the file cannot be opened for appending (the reason is in `problem`).
    static std::unique_ptr<LogFile> Open(std::filesystem::path path, std::string& problem,
                                         std::uintmax_t limit = kDefaultLimit);

    void Write(const LogLine& line);
    const std::filesystem::path& path() const { return path_; }

  private:
    LogFile(std::filesystem::path path, std::uintmax_t limit);
    bool Reopen();
    void Rotate();

    std::mutex mutex_;
    std::filesystem::path path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace platform
