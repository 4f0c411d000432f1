#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "herd/animal_record.hpp"
#include "herd/gain_engine.hpp"

namespace vezu {

// Today's weighing of one lot against the herd: what the farmer asks after
// each pass through the chute (who gained, who lost, who did not come).

// The recent GMD looks back this many days from today. A technician's "GMD
// recente" is the animal's growth in its current phase (this pasture, this
// season): about three monthly intervals, so that the gut fill of a single
// weighing is averaged out, yet short enough that last year's gains do not
// hide today's. It is the least-squares slope of the weighings in those days,
// today's included, as the herd fits a period (wholeIntervalGmd).
inline constexpr std::int64_t kRecentGmdDays = 90;

// One animal row of today's lot. `key` is the herd's key its links lead to
// (AnimalRecord::key); empty without an identification.
struct TodayRow {
    std::size_t row = 0; // its place among the lot's rows
    std::string shownId;
    std::string key;
    std::int32_t weight = 0;
};

// Today's lot as the listing gives it.
struct TodayLot {
    std::string name;
    std::int64_t day = 0; // days since 1970-01-01
    std::vector<TodayRow> rows;
};

struct AnimalCheck {
    std::size_t row = 0; // the animal's last row in the lot
    std::string shownId;
    std::string key;
    std::int32_t weight = 0;
    // The last weighing on a day before today: a second pass the same day
    // spans no days and says nothing of the gain.
    std::optional<AnimalWeighing> previous;
    std::optional<std::int32_t> gain; // kg since `previous`
    std::optional<IntervalGmd> sincePrevious;
    // Over the last kRecentGmdDays, today's weight included; none without a
    // weighing of an earlier day in them.
    std::optional<IntervalGmd> recent;
    bool lostWeight = false;
    // Far from the lot's GMDs by the herd's rule (atypicalGmds), among the
    // animals whose GMD enters the lot's mean.
    bool atypical = false;
    bool firstSeen = false;
    bool shortInterval = false;
    // Its GMD since the previous weighing enters the lot's mean: long enough,
    // and made in a lot of this name, as the herd's lot gains are.
    bool inLotMean = false;
};

// An animal of the lot's previous weighing missing from today's listing.
struct AbsentAnimal {
    std::string key;
    AnimalWeighing last; // its last weighing before today
};

struct WeighingCheck {
    std::string lot;
    std::int64_t day = 0;
    // One per animal, in the order of their rows; an animal listed twice in
    // the lot is checked once, by its last row (the later weighing).
    std::vector<AnimalCheck> animals;
    std::size_t known = 0; // with a previous weighing
    std::size_t fresh = 0; // first seen
    std::size_t lostWeight = 0;
    // The mean of the GMDs of the animals inLotMean.
    std::optional<double> meanGmd;
    std::size_t meanGmdAnimals = 0;
    // The day of the lot's previous weighing, if any.
    std::optional<std::int64_t> previousDay;
    // "Não pesados hoje", by key.
    std::vector<AbsentAnimal> notWeighedToday;
};

// The herd's weighings by the key their links lead to.
using AnimalHistories = std::unordered_map<std::string, std::vector<AnimalWeighing>>;

// Checks today's lot. `histories` holds every weighing the herd has of the
// lot's animals and of those of `previousLot` (the lot's last weighing
// before today, HerdStore::lastLotWeighing); whatever lies on today's day
// or later is left out, so today's own listing, already in the herd, is
// never its own previous weighing. `listingKeys`: every key of today's
// listing, all lots, so an animal moved to another lot is not missing.
WeighingCheck checkWeighing(const TodayLot& today, const AnimalHistories& histories,
                            const std::vector<AnimalRecord>& previousLot,
                            const std::unordered_set<std::string>& listingKeys,
                            std::int64_t minimumInterval);

} // namespace vezu
