// The workbook of a KR-20 listing of 100,000 animals in 200 lots, written by
// `vezu-convert --xlsx` and by Python's XlsxWriter in constant memory mode
// (bench/peers/kr20_workbook.py) from the same listing file, in the same run.
// Both are whole processes: start, reading the listing, the workbook, exit.
//
// Target: 6 x faster than the peer, in wall and in CPU time; peak memory is
// printed beside the peer's.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_listing.hpp"
#include "peer_run.hpp"

namespace {

using namespace vezu;

constexpr int kRuns = 3;
constexpr double kTargetFactor = 6;

} // namespace

int main() {
    const std::string listing = kr20BenchListing(100'000, 500);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string ours = (folder / "vezu-bench-ours.xlsx").string();
    const std::string peer = (folder / "vezu-bench-peer.xlsx").string();

    const ChildRun convert = fastestOf(
        kRuns, {VEZU_CONVERT, "--model", "kr20", "--locale", "pt_BR", listing, "--xlsx", ours});
    const ChildRun python =
        fastestOf(kRuns, {kPeerPython, peerScript("kr20_workbook.py"), listing, peer});
    if (convert.exitStatus != 0 || python.exitStatus != 0) {
        std::fprintf(stderr, "a workbook was not written: no figures\n");
        return 1;
    }

    std::printf("KR-20 listing of 100,000 animals in 200 lots: %.1f MB; workbooks %.1f MB "
                "(ours), %.1f MB (XlsxWriter)\n",
                static_cast<double>(fileSize(listing)) / 1e6,
                static_cast<double>(fileSize(ours)) / 1e6,
                static_cast<double>(fileSize(peer)) / 1e6);
    bool met = printAgainstPeer("vezu-convert --xlsx, wall", convert.seconds, "XlsxWriter",
                                python.seconds, kTargetFactor);
    met &= printAgainstPeer("vezu-convert --xlsx, CPU", convert.cpuSeconds, "XlsxWriter",
                            python.cpuSeconds, kTargetFactor);
    std::printf("%-44s %8.1f MB | XlsxWriter %8.1f MB\n", "peak memory", convert.peakMegabytes,
                python.peakMegabytes);
    std::filesystem::remove(ours);
    std::filesystem::remove(peer);
    return met ? 0 : 1;
}
