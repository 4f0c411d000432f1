// vezu-convert on the 1,000,000-animal KR-20 listing in lots of 500, beside a
// one-pass mawk script doing the same job in the same run.
// Targets: --csv 8 x faster than mawk with a peak under 1.3 x the listing's
// size; --summary 12 x faster than mawk.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_listing.hpp"
#include "peer_run.hpp"

namespace vezu {
namespace {

constexpr int kRuns = 3;

struct Job {
    const char* what;
    const char* option;
    double targetFactor;
};

bool compare(const Job& job, const std::string& listing, const std::string& csv) {
    std::vector<std::string> ours = {VEZU_CONVERT, "--model", "kr20", listing};
    std::vector<std::string> peer = {"mawk", "-f", peerScript("kr20_csv.awk"), listing};
    const bool toCsv = std::string(job.option) == "--csv";
    if (toCsv) {
        ours.insert(ours.end(), {"--csv", csv});
    } else {
        ours.push_back(job.option);
        peer.insert(peer.begin() + 1, {"-v", "summary=1"});
    }
    const ChildRun our = fastestOf(kRuns, ours);
    const ChildRun awk = fastestOf(kRuns, peer, toCsv ? csv + ".awk" : "/dev/null");
    const std::string what = std::string("vezu-convert ") + job.what;
    bool met =
        printAgainstPeer(what + ", CPU", our.cpuSeconds, "mawk", awk.cpuSeconds, job.targetFactor);
    printAgainstPeer(what + ", wall", our.seconds, "mawk", awk.seconds, job.targetFactor);
    if (toCsv) {
        const double listingMegabytes = static_cast<double>(fileSize(listing)) / (1024 * 1024);
        met = printAgainstLimit(what + ", peak memory", our.peakMegabytes, "MB",
                                1.3 * listingMegabytes) &&
              met;
        std::filesystem::remove(csv + ".awk");
    }
    return met;
}

} // namespace
} // namespace vezu

int main() {
    using namespace vezu;
    const std::string& listing = kr20BenchListing(1'000'000, 500);
    const std::string csv =
        (std::filesystem::temp_directory_path() / "vezu-convert-bench.csv").string();
    std::printf("listing: %.1f MB\n", static_cast<double>(fileSize(listing)) / 1e6);
    bool met = true;
    for (const Job& job : {Job{"--csv", "--csv", 8}, Job{"--summary", "--summary", 12}}) {
        met = compare(job, listing, csv) && met;
    }
    std::filesystem::remove(csv);
    return met ? 0 : 1;
}
