// The PDF report of one KR-20 lot of 100,000 animals (1,887 pages), made by
// `vezu-convert --pdf` (start, read and parse the listing, prepare, write)
// beside ReportLab's canvas drawing the same pages from the same listing
// (bench/peers/kr20_report.py), in the same run. Target: 10 x faster.
//
// usage: report_vs_peer [--runs N] [--keep FOLDER] [--earlier PROGRAM]
//   --keep     leaves ours.pdf and peer.pdf in FOLDER, to compare them
//   --earlier  also times another build of vezu-convert (earlier.pdf)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "bench_listing.hpp"
#include "peer_run.hpp"

namespace {

namespace fs = std::filesystem;
using vezu::ChildRun;

constexpr std::uint64_t kAnimals = 100'000;
constexpr double kTargetFactor = 10;

void printRun(const char* who, const ChildRun& run) {
    std::printf("%-8s wall %7.3f s  CPU %7.3f s  peak %7.1f MB  exit %d\n", who, run.seconds,
                run.cpuSeconds, run.peakMegabytes, run.exitStatus);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::string keep;
    std::string earlierProgram;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--keep") {
            keep = argv[i + 1];
        } else if (option == "--earlier") {
            earlierProgram = argv[i + 1];
        }
    }
    const std::string& listing = vezu::kr20BenchListing(kAnimals, kAnimals);
    const fs::path folder = keep.empty() ? fs::temp_directory_path() /
                                               ("vezu-report-peer-" + std::to_string(::getpid()))
                                         : fs::path(keep);
    fs::create_directories(folder / "home");
    // A home of its own: no saved layout or settings of the user's take part.
    ::setenv("HOME", (folder / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "home" / ".config").c_str(), 1);
    const std::string ours = (folder / "ours.pdf").string();
    const std::string peer = (folder / "peer.pdf").string();

    const ChildRun our = vezu::fastestOf(
        runs, {VEZU_CONVERT, "--model", "kr20", "--locale", "pt_BR", listing, "--pdf", ours});
    const ChildRun their =
        vezu::fastestOf(runs, {vezu::kPeerPython, vezu::peerScript("kr20_report.py"), listing, peer,
                               VEZU_LOGO_JPEG});
    printRun("ours", our);
    printRun("peer", their);
    if (!earlierProgram.empty()) {
        const ChildRun earlier =
            vezu::fastestOf(runs, {earlierProgram, "--model", "kr20", "--locale", "pt_BR", listing,
                                   "--pdf", (folder / "earlier.pdf").string()});
        printRun("earlier", earlier);
        vezu::printAgainstPeer("earlier build, CPU", earlier.cpuSeconds, "ReportLab",
                               their.cpuSeconds, kTargetFactor);
    }
    std::printf("PDF %.1f MB (peer %.1f MB)\n", static_cast<double>(fs::file_size(ours)) / 1e6,
                static_cast<double>(fs::file_size(peer)) / 1e6);
    bool met = vezu::printAgainstPeer("PDF of 100,000 animals, wall", our.seconds, "ReportLab",
                                      their.seconds, kTargetFactor);
    met = vezu::printAgainstPeer("PDF of 100,000 animals, CPU", our.cpuSeconds, "ReportLab",
                                 their.cpuSeconds, kTargetFactor) &&
          met;
    vezu::printAgainstLimit("peak memory, ours", our.peakMegabytes, "MB", 500);
    if (keep.empty()) {
        fs::remove_all(folder);
    }
    return met && our.exitStatus == 0 && their.exitStatus == 0 ? 0 : 1;
}
