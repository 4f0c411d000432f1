#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/listing_model.hpp"
#include "herd/herd_rows.hpp"

namespace vezu {

// Where a listing came from.
enum class HerdSource { File = 0, Capture = 1 };

// A lot of a listing: its lot line and summary as written, the day its
// animals were weighed (days since 1970-01-01) and whether that day is the
// file's own date because the listing's did not read.
struct HerdLot {
    std::int32_t number = 1;
    std::string name, date, time;
    std::string quantity, average, gross;
    std::int64_t day = 0;
    bool dayFromFile = false;
    HerdRows animals;
};

// One listing added to the herd: a weighing session. The SHA-256 of what it
// holds (sessionIdentity) tells a listing added twice, however its bytes
// reached the computer.
struct HerdSession {
    HerdSource source = HerdSource::File;
    std::string sourceName;
    ListingModel model = ListingModel::Kr10;
    std::string sha256; // 64 hexadecimal digits
    // Cut short: kept until the whole listing arrives and replaces it.
    bool incomplete = false;
    std::vector<HerdLot> lots;
};

// A session as the sessions list shows it.
struct HerdSessionInfo {
    std::int64_t id = 0;
    HerdSource source = HerdSource::File;
    std::string sourceName;
    ListingModel model = ListingModel::Kr10;
    std::string sha256;
    bool incomplete = false;
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    std::int64_t lots = 0;
    std::int64_t animals = 0;
};

} // namespace vezu
