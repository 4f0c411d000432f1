// CSV writing speed for a large KR-20 listing.
// Target: 1 GB/s of CSV written (MB_per_s beside target_MB_per_s).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_listing.hpp"
#include "export/csv_writer.hpp"
#include "import/kr20_parser.hpp"

namespace vezu {
namespace {

void writeAndCount(benchmark::State& state, const WeighingStore& store) {
    FormatSettings fs;
    fs.decimalSeparator = ",";
    const std::string out =
        (std::filesystem::temp_directory_path() / "vezu-bench-out.csv").string();
    for (auto _ : state) {
        writeKr20Csv(store, out, fs);
    }
    const auto bytes = std::filesystem::file_size(out);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["csv_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["target_MB_per_s"] = 1000;
    std::filesystem::remove(out);
}

void BM_WriteKr20Csv(benchmark::State& state) {
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(kr20BenchListing(static_cast<std::uint64_t>(state.range(0)), 500), store,
                     quiet);
    writeAndCount(state, store);
}
BENCHMARK(BM_WriteKr20Csv)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Lot names with accents, as Portuguese listings have them: the animals'
// own values are then checked batch by batch before the quick way takes them.
void BM_WriteKr20CsvAccentedLots(benchmark::State& state) {
    WeighingStore store;
    ListingObserver quiet;
    parseKr20Listing(kr20BenchListing(static_cast<std::uint64_t>(state.range(0)), 500), store,
                     quiet);
    for (std::int32_t n = 1; n <= store.C(); ++n) {
        store.lot(n).fillText(kr20::ARQUIVO, "F\u00caMEAS " + std::to_string(n));
    }
    writeAndCount(state, store);
}
BENCHMARK(BM_WriteKr20CsvAccentedLots)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace vezu

BENCHMARK_MAIN();
