#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vezu {

// Where a listing came from.
enum class HerdSource { File = 0, Capture = 1 };

// One animal row of a listing as the herd keeps it. The KR-10 model has no
// gain, value or free fields.
struct HerdAnimal {
    std::string shownId; // the identification as the listing shows it
    std::string key;     // herdKey(shownId); empty when there is no identification
    std::int32_t weight = 0;
    std::optional<std::int32_t> gain;
    std::optional<std::int64_t> valueTenThousandths;
    std::string cc1, cc2, cc3;
};

// A lot of a listing: its lot line and summary as written, the day its
// animals were weighed (days since 1970-01-01) and whether that day is the
// file's own date because the listing's did not read.
struct HerdLot {
    std::int32_t number = 1;
    std::string name, date, time;
    std::string quantity, average, gross;
    std::int64_t day = 0;
    bool dayFromFile = false;
    std::vector<HerdAnimal> animals;
};

// One listing added to the herd: a weighing session. The SHA-256 of what it
// holds (sessionIdentity) tells a listing added twice, however its bytes
// reached the computer.
struct HerdSession {
    HerdSource source = HerdSource::File;
    std::string sourceName;
    std::int32_t model = 0; // Modelo: 0 = KR-10, 1 = KR-20
    std::string sha256;     // 64 hexadecimal digits
    // Cut short: kept until the whole listing arrives and replaces it.
    bool incomplete = false;
    std::vector<HerdLot> lots;
};

// A session as the sessions list shows it.
struct HerdSessionInfo {
    std::int64_t id = 0;
    HerdSource source = HerdSource::File;
    std::string sourceName;
    std::int32_t model = 0;
    std::string sha256;
    bool incomplete = false;
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    std::int64_t lots = 0;
    std::int64_t animals = 0;
};

} // namespace vezu
