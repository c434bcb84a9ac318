#include "platform/backends/posix/DetachedProcess.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace platform {

namespace {

// Runs in the forked child, so only async-signal-safe calls: the game may have other threads
// (audio, downloads) holding locks that the child would otherwise wait on for ever.
[[noreturn]] void RunGrandchild(const char* path, char* const* args, int reportFd) {
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    ::setsid();
    ::execv(path, args);
    int error = errno;
    (void)!::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void RunChild(const char* path, char* const* args, int reportFd) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) RunGrandchild(path, args, reportFd);
    if (grandchild < 0) {
        int error = errno;
        (void)!::write(reportFd, &error, sizeof error);
    }
    ::_exit(0);
}

void WaitFor(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// What the grandchild wrote before it could not run the program; 0 when it ran (the pipe
// closes unread at the exec).
int ReadStartError(int fd) {
    int error = 0;
    ssize_t got;
    while ((got = ::read(fd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

std::string DetachedProcess::FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* pathVariable = std::getenv("PATH");
    std::istringstream folders(pathVariable && *pathVariable ? pathVariable : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string DetachedProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return "no program to start";
    std::string path = FindProgram(argv[0]);
    if (path.empty()) return argv[0] + ": not found on PATH";

    // Everything the child needs is made before the fork: it may not allocate.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return argv[0] + ": " + std::strerror(errno);
    pid_t child = ::fork();
    if (child == 0) RunChild(path.c_str(), args.data(), report[1]);
    int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return argv[0] + ": " + std::strerror(forkError);
    }
    WaitFor(child);
    int error = ReadStartError(report[0]);
    ::close(report[0]);
    return error ? argv[0] + ": " + std::strerror(error) : std::string();
}

}  // namespace platform
