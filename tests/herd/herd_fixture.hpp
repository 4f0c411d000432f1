#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "herd/herd_key.hpp"
#include "herd/herd_session.hpp"

namespace vezu {

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("vezu-herd-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct Weighed {
    std::string id;
    std::int32_t weight;
};

inline HerdAnimal herdAnimal(std::string id, std::int32_t weight) {
    HerdAnimal animal;
    animal.key = herdKey(id);
    animal.shownId = std::move(id);
    animal.weight = weight;
    return animal;
}

// A lot of rows with more than an identification and a weight.
inline HerdLot herdLotOf(std::string name, std::int64_t day,
                         const std::vector<HerdAnimal>& animals) {
    HerdLot lot;
    lot.name = std::move(name);
    lot.day = day;
    for (const HerdAnimal& animal : animals) {
        lot.animals.push_back(animal);
    }
    return lot;
}

inline HerdLot herdLot(std::string name, std::int64_t day, const std::vector<Weighed>& animals) {
    std::vector<HerdAnimal> rows;
    for (const Weighed& w : animals) {
        rows.push_back(herdAnimal(w.id, w.weight));
    }
    return herdLotOf(std::move(name), day, rows);
}

// A session whose "SHA-256" is the given tag: the store only compares it.
inline HerdSession herdSession(std::string tag, std::vector<HerdLot> lots) {
    HerdSession session;
    session.sourceName = tag + ".txt";
    session.sha256 = std::move(tag);
    session.model = ListingModel::Kr20;
    session.lots = std::move(lots);
    return session;
}

// A session of `lots` lots of `animals` animals each, for the tests that need
// an add that takes a while.
inline HerdSession bigSession(std::string tag, int lots, int animals) {
    std::vector<HerdLot> list;
    for (int n = 0; n < lots; ++n) {
        std::vector<Weighed> weighed;
        for (int a = 0; a < animals; ++a) {
            weighed.push_back({"BR" + std::to_string(n * animals + a), 200 + a % 400});
        }
        list.push_back(herdLot("LOTE" + std::to_string(n), 20000 + n, weighed));
    }
    return herdSession(std::move(tag), std::move(list));
}

} // namespace vezu
