/*
 * Builds the check of today's lot. lastRows keeps one row per animal, and checkAnimal compares
 * each with the herd's weighings from earlier days. markLotFigures counts the lot and takes the
 * mean GMD over the animals inLotMean, flagging outliers. checkWeighing then lists the previous
 * lot weighing's animals found in no lot of today's listing. before() drops every weighing on
 * today's day or later.
 */
#include "herd/weighing_check.hpp"

#include <span>

namespace vezu {
namespace {

// The herd's weighings of the key before today's day.
std::vector<AnimalWeighing> before(const AnimalHistories& histories, const std::string& key,
                                   std::int64_t today) {
    std::vector<AnimalWeighing> earlier;
    // An empty key has no history, so the animal counts as first seen.
    if (key.empty()) {
        return earlier;
    }
    if (const auto found = histories.find(key); found != histories.end()) {
        for (const AnimalWeighing& w : found->second) {
            // Strictly earlier days only. The history's order is kept, and checkAnimal takes the
            // last kept weighing as the previous one.
            if (w.day < today) {
                earlier.push_back(w);
            }
        }
    }
    return earlier;
}

AnimalCheck checkAnimal(const TodayRow& row, const TodayLot& lot, const AnimalHistories& histories,
                        std::int64_t minimumInterval) {
    AnimalCheck check;
    check.row = row.row;
    check.shownId = row.shownId;
    check.key = row.key;
    check.weight = row.weight;
    std::vector<AnimalWeighing> series = before(histories, row.key, lot.day);
    if (series.empty()) {
        check.firstSeen = true;
        return check;
    }
    check.previous = series.back();
    // Example: 412 kg today and 380 before give a gain of 32. Only a negative gain counts as lost
    // weight.
    check.gain = row.weight - check.previous->weight;
    check.lostWeight = *check.gain < 0;
    AnimalWeighing today;
    today.day = lot.day;
    today.weight = row.weight;
    today.shownId = row.shownId;
    today.lot = lot.name;
    // Today's weighing is appended so that both interval GMDs run up to today.
    series.push_back(today);
    check.sincePrevious = lastIntervalGmd(series, minimumInterval);
    check.shortInterval = check.sincePrevious->shortInterval;
    // The interval must be long enough, and the previous weighing must be in a lot of today's
    // name.
    check.inLotMean = !check.shortInterval && check.previous->lot == lot.name;
    std::size_t recentFrom = series.size() - 1;
    // Walks back while the earlier weighing falls within kRecentGmdDays. Example: today is day
    // 1000 with weighings on days 880, 930 and 970. The walk stops after 930, since 930 >= 910, so
    // the span holds 930, 970 and today.
    while (recentFrom > 0 && series[recentFrom - 1].day >= lot.day - kRecentGmdDays) {
        --recentFrom;
    }
    check.recent = wholeIntervalGmd(std::span(series).subspan(recentFrom), minimumInterval);
    return check;
}

// Each animal once, by its last row; rows without an identification each
// stand for an animal of their own.
std::vector<const TodayRow*> lastRows(const TodayLot& lot) {
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < lot.rows.size(); ++i) {
        if (!lot.rows[i].key.empty()) {
            // Later rows overwrite earlier ones, leaving each key's final index.
            last[lot.rows[i].key] = i;
        }
    }
    std::vector<const TodayRow*> rows;
    for (std::size_t i = 0; i < lot.rows.size(); ++i) {
        // at() finds every non-empty key here, since the first loop stored each one.
        if (lot.rows[i].key.empty() || last.at(lot.rows[i].key) == i) {
            rows.push_back(&lot.rows[i]);
        }
    }
    return rows;
}

void markLotFigures(WeighingCheck& check) {
    std::vector<double> gmds;
    double sum = 0;
    for (const AnimalCheck& a : check.animals) {
        // check.lostWeight counts the animals whose own flag is set.
        check.known += a.previous ? 1 : 0;
        check.lostWeight += a.lostWeight ? 1 : 0;
        if (a.inLotMean) {
            gmds.push_back(a.sincePrevious->gmd);
            sum += gmds.back();
        }
    }
    // fresh covers every animal without a previous weighing, rows without a key included.
    check.fresh = check.animals.size() - check.known;
    check.meanGmdAnimals = gmds.size();
    if (gmds.empty()) {
        return;
    }
    check.meanGmd = sum / static_cast<double>(gmds.size());
    // The flags come back in the order gmds was filled. The loop below walks the animals with the
    // same filter, so each flag returns to its own animal.
    const std::vector<bool> atypical = atypicalGmds(gmds);
    std::size_t next = 0;
    for (AnimalCheck& a : check.animals) {
        if (a.inLotMean) {
            a.atypical = atypical[next++];
        }
    }
}

} // namespace

WeighingCheck checkWeighing(const TodayLot& today, const AnimalHistories& histories,
                            const std::vector<AnimalRecord>& previousLot,
                            const std::unordered_set<std::string>& listingKeys,
                            std::int64_t minimumInterval) {
    WeighingCheck check;
    check.lot = today.name;
    check.day = today.day;
    for (const TodayRow* row : lastRows(today)) {
        check.animals.push_back(checkAnimal(*row, today, histories, minimumInterval));
    }
    markLotFigures(check);
    for (const AnimalRecord& animal : previousLot) {
        if (animal.weighings.empty()) {
            continue;
        }
        // Overwritten by each animal with weighings, so the last such animal's last day remains.
        check.previousDay = animal.weighings.back().day;
        // An animal found anywhere in today's listing is not absent.
        if (listingKeys.contains(animal.key)) {
            continue;
        }
        const std::vector<AnimalWeighing> earlier = before(histories, animal.key, today.day);
        // Its last weighing before today, or the record's own last weighing when the histories
        // hold none earlier.
        check.notWeighedToday.push_back(
            {animal.key, earlier.empty() ? animal.weighings.back() : earlier.back()});
    }
    return check;
}

} // namespace vezu
