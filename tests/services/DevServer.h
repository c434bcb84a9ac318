#pragma once

// The development server (tools/devserver) run by a test: python3 on a free loopback port,
// with its videos made by ffmpeg in a folder of its own. Started once per test program and
// stopped at its end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/backends/native/CurlHttpBackend.h"
#include "platform/backends/native/FfmpegVideoDecoder.h"
#include "platform/http/Http.h"
#include "platform/video/VideoTextures.h"

namespace servicestest {

class DevServer {
  public:
    static DevServer& Shared() {
        static DevServer server;
        return server;
    }
    bool running() const { return !base_.empty(); }
    const std::string& base() const { return base_; }
    std::string root() const { return root_; }
    // Asks the server to answer `path` another way (see devserver.py: /control).
    void Control(const std::string& query) const {
        std::string command = "curl -s -o /dev/null '" + base_ + "/control?" + query + "'";
        [[maybe_unused]] int ignored = std::system(command.c_str());
    }
    void Reset() const { Control("reset=1"); }

    ~DevServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }

  private:
    DevServer() {
        char folder[] = "/tmp/velmora-devserver-XXXXXX";
        if (!mkdtemp(folder)) return;
        root_ = folder;
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("python3", "python3", VELMORA_DEV_SERVER, "--port", "0", "--root", folder,
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::unique_ptr<FILE, decltype(&fclose)> lines(fdopen(out[0], "r"), fclose);
        char line[256] = {};
        if (lines && std::fgets(line, sizeof line, lines.get())) {
            std::string text = line;
            const std::string mark = "listening on ";
            if (text.rfind(mark, 0) == 0)
                base_ = text.substr(mark.size(), text.find('\n') - mark.size());
        }
    }

    pid_t pid_ = -1;
    std::string root_;
    std::string base_;
};

// A headless app with the desktop's real web client and video decoder.
inline void UseDesktopServices(platform::Engine& engine) {
    engine.Get<platform::Http>().SetBackend(std::make_unique<platform::CurlHttpBackend>());
    engine.Get<platform::VideoTextures>().SetDecoderFactory(
        [] { return std::make_unique<platform::FfmpegVideoDecoder>(); });
}

// Runs frames, a little real time apart, until the condition holds: answers over the network
// take real time, the frames do not.
inline bool RunUntilAnswered(platform::HeadlessApp& app, const std::function<bool()>& condition,
                             double realSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        app.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// A folder of its own for one test, removed at its end.
class TempFolder {
  public:
    TempFolder() {
        char folder[] = "/tmp/velmora-test-XXXXXX";
        if (mkdtemp(folder)) path_ = folder;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace servicestest
