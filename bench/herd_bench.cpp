// The herd database at farm scale, each figure beside its target:
//   add      2,000 KR-20 listings of 500 animals (1,000,000 weighings), each
//            read, hashed and added as vezu-convert --herd-add adds a batch
//            (synced to the disk once, at the end), in at most 10 s; the database at most 1.5 x the
//            listings (and the same ratio for KR-10 listings, whose lines are short: of new animals
//            each, and of one herd weighed week after week);
//   history  one animal's weighings from a database of 10,000,000 weighings
//            in at most 10 ms;
//   period   the period report (weighings of the period and the gain
//            engine) for 50,000 animals in at most 2 s.
// Usage: herd_bench [add] [history] [period] [--work DIR]; all three when
// none is named. Listings and the large databases are made once in DIR
// (default: the temporary folder) and reused.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "commands/herd_commands.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_key.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "listing_generator.hpp"

namespace {

using namespace vezu;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's processor time: on a machine busy with other work the wall
// time says more about the others than about us.
double cpuSecondsSince(std::clock_t start) {
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

std::uintmax_t databaseBytes(const std::string& path) {
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        const auto size = fs::file_size(path + suffix, error);
        bytes += error ? 0 : size;
    }
    return bytes;
}

FormatSettings commaDecimal() {
    FormatSettings settings;
    settings.decimalSeparator = ",";
    settings.thousandSeparator = ".";
    return settings;
}

// Listings made once; their total size.
std::uintmax_t makeListings(const fs::path& folder, const char* model, int count, int animals,
                            std::vector<std::string>& paths) {
    fs::create_directories(folder);
    std::uintmax_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const std::string path = (folder / ("pesagem" + std::to_string(i) + ".txt")).string();
        if (!fs::exists(path)) {
            if (std::string(model) == "kr20") {
                writeKr20Listing(path, static_cast<std::uint64_t>(animals), 100,
                                 static_cast<std::uint64_t>(i) + 1);
            } else {
                writeKr10Listing(path, static_cast<std::uint64_t>(animals),
                                 static_cast<std::uint64_t>(i) + 1);
            }
        }
        bytes += fs::file_size(path);
        paths.push_back(path);
    }
    return bytes;
}

// KR-10 listings of one herd: the same animals weighed a week apart.
std::uintmax_t makeHerdListings(const fs::path& folder, int count, int animals,
                                std::vector<std::string>& paths) {
    fs::create_directories(folder);
    std::uintmax_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const std::string path = (folder / ("semana" + std::to_string(i) + ".txt")).string();
        const std::chrono::year_month_day date{
            std::chrono::sys_days{std::chrono::days{17500 + 7 * i}}};
        char line[64];
        std::snprintf(line, sizeof line, " A %-10s %02u%02u%02d 0800 %5d  %6d\r\n", "REBANHO",
                      static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                      static_cast<int>(date.year()) % 100, animals, animals * 300);
        std::string text = line;
        for (int a = 0; a < animals; ++a) {
            std::snprintf(line, sizeof line, " I %-11s       %5d\r\n",
                          ("BR" + std::to_string(1000000 + a)).c_str(), 200 + i + a % 50);
            text += line;
        }
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        bytes += text.size();
        paths.push_back(path);
    }
    return bytes;
}

void benchAdd(const fs::path& work, const char* model, int count, int animals, bool timed) {
    std::vector<std::string> listings;
    const std::uintmax_t listingBytes =
        std::string(model) == "kr10-herd"
            ? makeHerdListings(work / "listings-kr10-herd", count, animals, listings)
            : makeListings(work / (std::string("listings-") + model), model, count, animals,
                           listings);
    const std::string database = (work / (std::string("add-") + model + ".sqlite")).string();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(database + suffix);
    }
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    int added = 0;
    {
        const auto herd = openSqliteHerdStore(database, HerdWrites::Batch);
        for (const std::string& path : listings) {
            const auto outcome = addListingToHerd(*herd, path, std::nullopt,
                                                  {HerdSource::File, path}, commaDecimal());
            if (outcome.status != HerdAddOutcome::Status::Added) {
                std::fprintf(stderr, "%s\n", outcome.message.c_str());
                return;
            }
            ++added;
        }
        herd->makeDurable();
    }
    const double seconds = secondsSince(start);
    const double cpu = cpuSecondsSince(cpuStart);
    const double ratio =
        static_cast<double>(databaseBytes(database)) / static_cast<double>(listingBytes);
    if (timed) {
        std::printf("add %s: %d listings of %d animals in %.2f s, processor %.2f s (target <= 10 "
                    "s), %.2f ms each\n",
                    model, added, animals, seconds, cpu, seconds * 1000 / added);
    }
    std::printf("size %s: database %.1f MB for %.1f MB of listings = %.2f x (target <= 1.5 x)\n",
                model, static_cast<double>(databaseBytes(database)) / 1e6,
                static_cast<double>(listingBytes) / 1e6, ratio);
}

std::string tag(int animal) {
    return "076" + std::to_string(100000000000 + animal);
}

// `sessions` monthly sessions, each weighing `perSession` of `animals`
// animals in turn, in lots of 1,000; made through the store, once.
std::string makeDatabase(const fs::path& work, const std::string& name, int animals, int sessions,
                         int perSession) {
    const std::string path = (work / name).string();
    if (fs::exists(path)) {
        return path;
    }
    const std::string partial = path + ".partial";
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(partial + suffix);
    }
    const auto start = Clock::now();
    {
        const auto herd = openSqliteHerdStore(partial, HerdWrites::Batch);
        std::mt19937 random(7);
        int next = 0;
        for (int s = 0; s < sessions; ++s) {
            HerdSession session;
            session.sha256 = name + std::to_string(s);
            session.sourceName = session.sha256;
            session.model = 1;
            for (int done = 0; done < perSession; done += 1000) {
                HerdLot lot;
                lot.number = static_cast<std::int32_t>(session.lots.size()) + 1;
                lot.name = "LOTE" + std::to_string(lot.number);
                lot.day = 18000 + 30 * s;
                for (int a = 0; a < 1000 && done + a < perSession; ++a) {
                    const int animal = next++ % animals;
                    HerdAnimal row;
                    row.shownId = tag(animal);
                    row.key = herdKey(row.shownId);
                    row.weight = 200 + s * 25 + static_cast<std::int32_t>(random() % 40);
                    lot.animals.push_back(std::move(row));
                }
                session.lots.push_back(std::move(lot));
            }
            herd->add(session);
        }
    }
    fs::rename(partial, path);
    std::printf("(made %s: %d sessions of %d weighings in %.1f s)\n", name.c_str(), sessions,
                perSession, secondsSince(start));
    return path;
}

void benchHistory(const fs::path& work) {
    constexpr int kAnimals = 100'000;
    const std::string path = makeDatabase(work, "history-10M.sqlite", kAnimals, 1000, 10'000);
    const auto herd = openSqliteHerdStore(path);
    std::mt19937 random(11);
    std::vector<double> times;
    std::size_t weighings = 0;
    constexpr int kLookups = 1000;
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < kLookups; ++i) {
        const auto start = Clock::now();
        const AnimalRecord record = herd->animal(tag(static_cast<int>(random() % kAnimals)));
        const auto gains = weighingGains(record.weighings);
        times.push_back(secondsSince(start) * 1000);
        weighings += gains.size();
    }
    const double cpu = cpuSecondsSince(cpuStart) * 1000 / kLookups;
    const double first = times.front();
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const double ms : times) {
        total += ms;
    }
    std::printf("history: %d animals of 10,000,000 weighings (%zu weighings each): first %.2f ms, "
                "mean %.3f ms (processor %.3f ms), 99th percentile %.2f ms, worst %.2f ms "
                "(target <= 10 ms)\n",
                kLookups, weighings / kLookups, first, total / kLookups, cpu,
                times[times.size() * 99 / 100], times.back());
}

void benchPeriod(const fs::path& work) {
    constexpr int kAnimals = 50'000;
    const std::string path = makeDatabase(work, "period-50k.sqlite", kAnimals, 12, kAnimals);
    const auto herd = openSqliteHerdStore(path);
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const auto animals = herd->period(18000, 18000 + 30 * 11, std::nullopt);
    const double read = secondsSince(start);
    const GroupGain group = groupGain(animals, 18000, 18000 + 30 * 11);
    const double seconds = secondsSince(start);
    const double cpu = cpuSecondsSince(cpuStart);
    const auto outliers = std::count_if(group.animals.begin(), group.animals.end(),
                                        [](const AnimalGmd& a) { return a.outlier; });
    std::printf("period: %zu animals, 600,000 weighings, mean GMD %.3f kg/dia, %td outliers, in "
                "%.2f s, processor %.2f s (read %.2f s; target <= 2 s)\n",
                animals.size(), group.mean.value_or(0), outliers, seconds, cpu, read);
}

} // namespace

int main(int argc, char** argv) {
    fs::path work = fs::temp_directory_path() / "vezu-herd-bench";
    std::vector<std::string> parts;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else {
            parts.push_back(argument);
        }
    }
    if (parts.empty()) {
        parts = {"add", "history", "period"};
    }
    fs::create_directories(work);
    for (const std::string& part : parts) {
        if (part == "add") {
            benchAdd(work, "kr20", 2000, 500, true);
            benchAdd(work, "kr10", 200, 500, false);
            benchAdd(work, "kr10-herd", 200, 500, false);
        } else if (part == "history") {
            benchHistory(work);
        } else if (part == "period") {
            benchPeriod(work);
        } else {
            std::fprintf(stderr, "usage: herd_bench [add] [history] [period] [--work DIR]\n");
            return 2;
        }
    }
    return 0;
}
