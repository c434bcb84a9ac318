/*
 * Checks levels in forked child processes, so that a crash in one becomes a failed result instead
 * of ending the run. RunChecks keeps up to the given number of children going, polls their pipes,
 * gathers the JSON each one writes and reaps a child once its pipe closes. Results come back in
 * job order, whichever child ends first. When parallel is 1 or less, or no child can be started
 * and none is running, a check runs in this process without that protection.
 */
#include "ForkedChecks.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

struct Child {
    pid_t pid;
    // Index into the jobs, which is also the slot of the result.
    size_t job;
    int pipe;  // read end
    std::string output;
};

CheckedLevel Failed(const CheckJob& job, const std::string& why) {
    CheckedLevel level{job.file, {}, job.recorded, false};
    level.result.level = job.file.filename().string();
    level.result.error = level.result.level + ": " + why;
    return level;
}

// In the child: check, write the JSON, leave without running the parent's exit handlers.
[[noreturn]] void RunChild(const CheckJob& job, SolverLimits limits, int pipe) {
    std::string json = CheckedLevel::Check(job.file, job.recorded, limits).ToJson();
    size_t written = 0;
    while (written < json.size()) {
        // A write may take only part of the data, so the loop goes on from what was written.
        ssize_t n = write(pipe, json.data() + written, json.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        written += static_cast<size_t>(n);
    }
    close(pipe);
    _exit(0);
}

std::optional<Child> Start(const CheckJob& job, size_t index, SolverLimits limits) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(ends[0]);
        RunChild(job, limits, ends[1]);
    }
    // Closed before the next fork: while any process holds a write end, the read never reports the
    // end.
    close(ends[1]);
    return Child{pid, index, ends[0], {}};
}

// Reads what the child has sent; true once it has closed its end.
bool ReadSome(Child& child) {
    char buffer[4096];
    ssize_t n = read(child.pipe, buffer, sizeof buffer);
    // An interrupted read says nothing about the child, so it is tried again in a later round.
    if (n < 0 && errno == EINTR) return false;
    if (n > 0) {
        child.output.append(buffer, static_cast<size_t>(n));
        return false;
    }
    return true;
}

CheckedLevel Finish(Child& child, const CheckJob& job) {
    close(child.pipe);
    int status = 0;
    // Reaps the child, so no zombie process is left behind.
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the output is parsed, so a crash is reported as such whatever was sent before
    // it.
    if (WIFSIGNALED(status))
        return Failed(job, "the check crashed (signal " + std::to_string(WTERMSIG(status)) + ")");
    if (auto level = CheckedLevel::FromJson(job.file, child.output)) return std::move(*level);
    return Failed(job, "the check ended without a result");
}

}  // namespace

std::vector<CheckedLevel> RunChecks(const std::vector<CheckJob>& jobs, int parallel,
                                    SolverLimits limits) {
    // Empty until its job ends; the loop leaves only when every slot is filled, which the final
    // dereference relies on.
    std::vector<std::optional<CheckedLevel>> done(jobs.size());
    std::vector<Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (parallel > 1 && next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            auto child = Start(jobs[next], next, limits);
            // The job is not lost: next still points at it, and it is tried again in a later
            // round.
            if (!child) break;
            running.push_back(std::move(*child));
            ++next;
        }
        if (running.empty()) {
            // One at a time, here: asked for, or no child could be started.
            done[next] = CheckedLevel::Check(jobs[next].file, jobs[next].recorded, limits);
            ++next;
            continue;
        }
        // Rebuilt every round so that fds[i] belongs to running[i].
        std::vector<pollfd> fds;
        for (const Child& child : running) fds.push_back(pollfd{child.pipe, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        // Goes backwards because erasing shifts only later entries, which have been handled, and
        // the indices still to come keep matching fds.
        for (size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents == 0 || !ReadSome(running[i])) continue;
            done[running[i].job] = Finish(running[i], jobs[running[i].job]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::vector<CheckedLevel> results;
    for (auto& level : done) results.push_back(std::move(*level));
    return results;
}
