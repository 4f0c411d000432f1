#pragma once

#include <string>
#include <vector>

namespace vezu {

// One run of another program: wall time, CPU time of the child and its peak
// resident memory.
struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    int exitStatus = -1;
};

// Runs argv[0] (looked up in PATH) with its standard output going to
// `stdoutPath`, and waits for it.
ChildRun runChild(const std::vector<std::string>& argv,
                  const std::string& stdoutPath = "/dev/null");

// The fastest of `runs` runs; a run that fails is reported on stderr.
ChildRun fastestOf(int runs, const std::vector<std::string>& argv,
                   const std::string& stdoutPath = "/dev/null");

// A peer program of the benchmarks, kept in bench/peers.
std::string peerScript(const std::string& name);

// Debian's own Python, the one that has the peers' modules.
inline const char* kPeerPython = "/usr/bin/python3";

// One line: our figure, the peer's from the same run, how many times faster
// we are, and whether that meets the target factor.
// Returns whether the target is met.
bool printAgainstPeer(const std::string& what, double ourSeconds, const std::string& peerName,
                      double peerSeconds, double targetFactor);

// One line: a figure against an upper limit. Returns whether it is met.
bool printAgainstLimit(const std::string& what, double value, const std::string& unit,
                       double limit);

} // namespace vezu
