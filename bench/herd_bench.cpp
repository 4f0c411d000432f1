// The herd database at farm scale, each figure beside its target:
//   add      2,000 KR-20 listings of 500 animals (1,000,000 weighings), each
//            read, hashed and added as vezu-convert --herd-add adds a batch
//            (each listing told once it is on the disk), in at most 10 s; then the
//            first opening of that herd in a run (every page read once); the database at most 1.5 x
//            the listings (and the same ratio for KR-10 listings, whose lines are short: of new
//            animals each, and of one herd weighed week after week);
//            the add beside its peers (a C floor and a Python script over the
//            same listings): at most 2 x the floor's time;
//   history  one animal's weighings from a database of 10,000,000 weighings
//            in at most 1 ms, warm;
//   period   the period report (weighings of the period and the gain
//            engine) for 50,000 animals in at most 1 s.
// Each on a SQLite file and, with --server CONN (a libpq connection string
// of a server where its user may create databases), on the server too, side
// by side: the server's figures should be within 3 x of the file's.
// Usage: herd_bench [add] [history] [period] [--work DIR] [--server CONN];
// all three when none is named. Listings and the large databases are made
// once in DIR (default: the temporary folder), or on the server, and reused.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <libpq-fe.h>

#include "commands/herd_check.hpp"
#include "commands/herd_commands.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_key.hpp"
#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "listing_generator.hpp"
#include "peer_run.hpp"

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

// Where the bench's herds live, each by a name.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool exists(const std::string& herd) = 0;
    virtual void remove(const std::string& herd) = 0;
    virtual void rename(const std::string& from, const std::string& to) = 0;
    virtual std::unique_ptr<HerdStore> open(const std::string& herd, HerdWrites writes) = 0;
    virtual std::uintmax_t bytes(const std::string& herd) = 0;
};

class FileBackend final : public Backend {
public:
    explicit FileBackend(fs::path work) : work_(std::move(work)) {}
    const char* name() const override { return "file"; }
    bool exists(const std::string& herd) override { return fs::exists(path(herd)); }
    void remove(const std::string& herd) override {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(path(herd) + suffix);
        }
    }
    void rename(const std::string& from, const std::string& to) override {
        fs::rename(path(from), path(to));
    }
    std::unique_ptr<HerdStore> open(const std::string& herd, HerdWrites writes) override {
        return openSqliteHerdStore(path(herd), writes);
    }
    std::uintmax_t bytes(const std::string& herd) override { return databaseBytes(path(herd)); }

private:
    std::string path(const std::string& herd) const {
        return (work_ / (herd + ".sqlite")).string();
    }
    fs::path work_;
};

// A database per herd on the server, made and dropped through its
// "postgres" database.
class ServerBackend final : public Backend {
public:
    explicit ServerBackend(std::string connection) : connection_(std::move(connection)) {}
    const char* name() const override { return "server"; }
    bool exists(const std::string& herd) override {
        return admin("SELECT 1 FROM pg_database WHERE datname = '" + database(herd) + "'") == "1";
    }
    void remove(const std::string& herd) override {
        admin("DROP DATABASE IF EXISTS " + database(herd) + " WITH (FORCE)");
    }
    void rename(const std::string& from, const std::string& to) override {
        admin("ALTER DATABASE " + database(from) + " RENAME TO " + database(to));
    }
    std::unique_ptr<HerdStore> open(const std::string& herd, HerdWrites writes) override {
        if (!exists(herd)) {
            admin("CREATE DATABASE " + database(herd));
        }
        return openPostgresHerdStore(connection_ + " dbname=" + database(herd), {}, writes);
    }
    // Less an empty database's own catalog.
    std::uintmax_t bytes(const std::string& herd) override {
        return std::stoull(admin("SELECT pg_database_size('" + database(herd) +
                                 "') - pg_database_size('template1')"));
    }

private:
    static std::string database(const std::string& herd) {
        std::string name = "vezu_bench_" + herd;
        for (char& c : name) {
            c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name;
    }
    // The first value of the statement's first row, or "".
    std::string admin(const std::string& sql) {
        PGconn* conn = PQconnectdb((connection_ + " dbname=postgres").c_str());
        PGresult* result = PQexec(conn, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        std::string value;
        if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) {
            value = PQgetvalue(result, 0, 0);
        } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "%s: %s", sql.c_str(), PQerrorMessage(conn));
        }
        PQclear(result);
        PQfinish(conn);
        return value;
    }
    std::string connection_;
};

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

// The seconds the add took; none when it failed.
std::optional<double> benchAdd(Backend& backend, const fs::path& work, const char* model, int count,
                               int animals, bool timed) {
    std::vector<std::string> listings;
    const std::uintmax_t listingBytes =
        std::string(model) == "kr10-herd"
            ? makeHerdListings(work / "listings-kr10-herd", count, animals, listings)
            : makeListings(work / (std::string("listings-") + model), model, count, animals,
                           listings);
    const std::string database = std::string("add-") + model;
    backend.remove(database);
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    int added = 0;
    {
        // As vezu-convert --herd-add does: each listing told once it is on the disk.
        const auto herd = backend.open(database, HerdWrites::Batch);
        const HerdBatchSummary summary =
            addListingsToHerd(*herd, listings, std::nullopt, commaDecimal(),
                              [](std::size_t, const HerdAddOutcome& outcome) {
                                  if (outcome.status != HerdAddOutcome::Status::Added) {
                                      std::fprintf(stderr, "%s\n", outcome.message.c_str());
                                  }
                              });
        added = summary.added;
        if (summary.failed > 0 || summary.notDurable) {
            return std::nullopt;
        }
    }
    const double seconds = secondsSince(start);
    const double cpu = cpuSecondsSince(cpuStart);
    if (timed) {
        // The first opening of a run reads every page of the file once.
        const auto openStart = Clock::now();
        backend.open(database, HerdWrites::Durable);
        std::printf("%s: open %s: first opening of the run in %.3f s\n", backend.name(), model,
                    secondsSince(openStart));
    }
    const std::uintmax_t bytes = backend.bytes(database);
    const double ratio = static_cast<double>(bytes) / static_cast<double>(listingBytes);
    if (timed) {
        std::printf("%s: add %s: %d listings of %d animals in %.2f s, processor %.2f s (target "
                    "<= 10 s), %.2f ms each\n",
                    backend.name(), model, added, animals, seconds, cpu, seconds * 1000 / added);
    }
    std::printf("%s: size %s: database %.1f MB for %.1f MB of listings = %.2f x (target <= 1.5 "
                "x)\n",
                backend.name(), model, static_cast<double>(bytes) / 1e6,
                static_cast<double>(listingBytes) / 1e6, ratio);
    return seconds;
}

// The same KR-20 listings added by the peers: the floor, a C program with
// one prepared statement into one table with an index on the animal, and
// the Python script a farm would write. The herd keeps far more (every
// field, sessions, lots, keys that find a tag however it was read), so the
// target is at most 2 x the floor; the script has none.
void benchAddPeers(const fs::path& work, double ourSeconds) {
    const fs::path folder = work / "listings-kr20";
    const struct {
        const char* name;
        std::vector<std::string> argv;
        // None: shown beside ours for scale only.
        std::optional<double> target;
    } peers[] = {
        {"C floor", {VEZU_HERD_FLOOR}, 0.5},
        {"Python", {kPeerPython, peerScript("herd_add.py")}, std::nullopt},
    };
    for (const auto& peer : peers) {
        const fs::path database = work / (std::string("peer-") + peer.name + ".sqlite");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(database.string() + suffix);
        }
        std::vector<std::string> argv = peer.argv;
        argv.push_back(database.string());
        argv.push_back(folder.string());
        const ChildRun run = runChild(argv);
        if (run.exitStatus != 0) {
            std::fprintf(stderr, "%s failed\n", peer.name);
            continue;
        }
        char what[64];
        std::snprintf(what, sizeof what, "file: add kr20 (peer's processor %.2f s)",
                      run.cpuSeconds);
        if (peer.target) {
            printAgainstPeer(what, ourSeconds, peer.name, run.seconds, *peer.target);
        } else {
            std::printf("%-44s %8.3f s | %s %8.3f s | %5.1f x faster\n", what, ourSeconds,
                        peer.name, run.seconds, run.seconds / ourSeconds);
        }
    }
}

std::string tag(int animal) {
    return "076" + std::to_string(100000000000 + animal);
}

// `sessions` monthly sessions, each weighing `perSession` of `animals`
// animals in turn, in lots of 1,000; made through the store, once.
std::string makeDatabase(Backend& backend, const std::string& name, int animals, int sessions,
                         int perSession) {
    if (backend.exists(name)) {
        return name;
    }
    const std::string partial = name + "-partial";
    backend.remove(partial);
    const auto start = Clock::now();
    {
        const auto herd = backend.open(partial, HerdWrites::Batch);
        std::mt19937 random(7);
        int next = 0;
        for (int s = 0; s < sessions; ++s) {
            HerdSession session;
            session.sha256 = name + std::to_string(s);
            session.sourceName = session.sha256;
            session.model = ListingModel::Kr20;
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
        herd->makeDurable();
    }
    backend.rename(partial, name);
    std::printf("(%s: made %s: %d sessions of %d weighings in %.1f s)\n", backend.name(),
                name.c_str(), sessions, perSession, secondsSince(start));
    return name;
}

void benchHistory(Backend& backend) {
    constexpr int kAnimals = 100'000;
    const std::string name = makeDatabase(backend, "history-10M", kAnimals, 1000, 10'000);
    const auto herd = backend.open(name, HerdWrites::Durable);
    std::mt19937 random(11);
    std::vector<double> times;
    std::size_t weighings = 0;
    constexpr int kLookups = 1000;
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < kLookups; ++i) {
        const auto start = Clock::now();
        const AnimalRecord record = herd->animal(tag(static_cast<int>(random() % kAnimals)));
        const auto gains = weighingGains(record.weighings, kDefaultMinimumInterval);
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
    std::printf(
        "%s: history: %d animals of 10,000,000 weighings (%zu weighings each): first %.2f ms, "
        "mean %.3f ms (processor %.3f ms), 99th percentile %.2f ms, worst %.2f ms "
        "(target <= 1 ms)\n",
        backend.name(), kLookups, weighings / kLookups, first, total / kLookups, cpu,
        times[times.size() * 99 / 100], times.back());
}

void benchPeriod(Backend& backend) {
    constexpr int kAnimals = 50'000;
    const std::string name = makeDatabase(backend, "period-50k", kAnimals, 12, kAnimals);
    const auto herd = backend.open(name, HerdWrites::Durable);
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const auto animals = herd->period(18000, 18000 + 30 * 11, std::nullopt);
    const double read = secondsSince(start);
    const GroupGain group = groupGain(animals, 18000, 18000 + 30 * 11, kDefaultMinimumInterval);
    const double seconds = secondsSince(start);
    const double cpu = cpuSecondsSince(cpuStart);
    const auto outliers = std::count_if(group.animals.begin(), group.animals.end(),
                                        [](const AnimalGmd& a) { return a.outlier; });
    std::printf(
        "%s: period: %zu animals, 600,000 weighings, mean GMD %.3f kg/dia, %td outliers, in "
        "%.2f s, processor %.2f s (read %.2f s; target <= 1 s)\n",
        backend.name(), animals.size(), group.mean.value_or(0), outliers, seconds, cpu, read);
}

// Today's LOTE1 against the history herd: the last month's 1,000 animals
// of that lot less 50 that did not come, and 50 new ones.
void benchCheck(Backend& backend) {
    constexpr int kAnimals = 100'000;
    constexpr int kSessions = 1000;
    const std::string name = makeDatabase(backend, "history-10M", kAnimals, kSessions, 10'000);
    const auto herd = backend.open(name, HerdWrites::Durable);
    HerdLot lot;
    lot.name = "LOTE1";
    lot.day = 18000 + 30 * kSessions;
    const auto weighed = [&lot](const std::string& id, std::int32_t weight) {
        HerdAnimal row;
        row.shownId = id;
        row.key = herdKey(id);
        row.weight = weight;
        lot.animals.push_back(std::move(row));
    };
    const int first = (kSessions - 1) * 10'000 % kAnimals;
    for (int a = 50; a < 1000; ++a) {
        weighed(tag(first + a), 450);
    }
    for (int a = 0; a < 50; ++a) {
        weighed("NOVO" + std::to_string(a), 200);
    }
    HerdSession today;
    today.sha256 = "today";
    today.lots.push_back(std::move(lot));
    std::vector<double> times;
    HerdCheck check;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        check = checkSessionWithHerd(*herd, today, {.targetKg = 450});
        times.push_back(secondsSince(start));
    }
    const WeighingCheck& c = check.lots.front().check;
    std::printf("%s: check: a lot of %zu animals (%zu known, %zu missing) in a herd of "
                "10,000,000 weighings: first %.3f s, then best %.3f s (target <= 0.3 s)\n",
                backend.name(), c.animals.size(), c.known, c.notWeighedToday.size(), times[0],
                *std::min_element(times.begin() + 1, times.end()));
}

} // namespace

int main(int argc, char** argv) {
    fs::path work = fs::temp_directory_path() / "vezu-herd-bench";
    std::vector<std::string> parts;
    std::string server;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (argument == "--server" && i + 1 < argc) {
            server = argv[++i];
        } else {
            parts.push_back(argument);
        }
    }
    if (parts.empty()) {
        parts = {"add", "history", "period"};
    }
    fs::create_directories(work);
    std::vector<std::unique_ptr<Backend>> backends;
    backends.push_back(std::make_unique<FileBackend>(work));
    if (!server.empty()) {
        backends.push_back(std::make_unique<ServerBackend>(server));
    }
    std::optional<double> fileAdd;
    for (const std::string& part : parts) {
        for (const auto& backend : backends) {
            if (part == "add") {
                const auto seconds = benchAdd(*backend, work, "kr20", 2000, 500, true);
                if (seconds && backend.get() == backends.front().get()) {
                    fileAdd = seconds;
                    benchAddPeers(work, *seconds);
                } else if (seconds && fileAdd) {
                    std::printf("server: add kr20 in %.2f x the file's time (target <= 1.5 x)\n",
                                *seconds / *fileAdd);
                }
                benchAdd(*backend, work, "kr10", 200, 500, false);
                benchAdd(*backend, work, "kr10-herd", 200, 500, false);
            } else if (part == "history") {
                benchHistory(*backend);
            } else if (part == "period") {
                benchPeriod(*backend);
            } else if (part == "check") {
                benchCheck(*backend);
            } else {
                std::fprintf(stderr,
                             "usage: herd_bench [add] [history] [period] [check] [--work DIR] "
                             "[--server CONN]\n");
                return 2;
            }
        }
    }
    return 0;
}
