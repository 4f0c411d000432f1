/*
 * Runs other programs as child processes and scores them: runChild forks, points the child's
 * standard output at a file, execs argv through PATH, then waits with wait4 for wall time from a
 * monotonic clock and for CPU time and peak memory from the child's rusage. fastestOf repeats
 * runChild and keeps the run with the least wall time. The print functions each write one aligned
 * line and return whether the figure met its target.
 */
#include "peer_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vezu {
namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

ChildRun runChild(const std::vector<std::string>& argv, const std::string& stdoutPath) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // execvp takes non-const char pointers, so the strings are cast; argv must outlive the
        // call, and the final null pointer ends the list.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    ChildRun run;
    const double start = now();
    const pid_t child = fork();
    // In the child, output stays on the inherited stdout if the file cannot be opened; a failed
    // exec reports the error and exits with 127.
    if (child == 0) {
        const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
        }
        execvp(args[0], args.data());
        std::fprintf(stderr, "%s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    // fork failed, so exitStatus stays -1.
    if (child < 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    // A wait interrupted by a signal is retried.
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = now() - start;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // ru_maxrss is in kilobytes here, so 204800 gives 200 MB.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    // A child killed by signal 9 reports 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

ChildRun fastestOf(int runs, const std::vector<std::string>& argv, const std::string& stdoutPath) {
    ChildRun best;
    // The first run always replaces this, and failed runs still compete on time.
    best.seconds = 1e30;
    for (int i = 0; i < runs; ++i) {
        const ChildRun run = runChild(argv, stdoutPath);
        if (run.exitStatus != 0) {
            std::fprintf(stderr, "%s failed (%d)\n", argv.front().c_str(), run.exitStatus);
        }
        if (run.seconds < best.seconds) {
            best = run;
        }
    }
    return best;
}

std::string peerScript(const std::string& name) {
    return std::string(VEZU_BENCH_PEERS) + "/" + name;
}

bool printAgainstPeer(const std::string& what, double ourSeconds, const std::string& peerName,
                      double peerSeconds, double targetFactor) {
    // With ours at 0.5 s and the peer at 5 s, the factor is 10 and meets a target of 10; a zero
    // time of ours gives 0, a miss.
    const double factor = ourSeconds > 0 ? peerSeconds / ourSeconds : 0;
    const bool met = factor >= targetFactor;
    std::printf("%-44s %8.3f s | %s %8.3f s | %5.1f x faster (target %g x) %s\n", what.c_str(),
                ourSeconds, peerName.c_str(), peerSeconds, factor, targetFactor,
                met ? "met" : "MISSED");
    return met;
}

bool printAgainstLimit(const std::string& what, double value, const std::string& unit,
                       double limit) {
    const bool met = value <= limit;
    std::printf("%-44s %8.3f %s (limit %.3f %s) %s\n", what.c_str(), value, unit.c_str(), limit,
                unit.c_str(), met ? "met" : "MISSED");
    return met;
}

} // namespace vezu
