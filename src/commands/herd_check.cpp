/*
 * Checks today's listing against the herd's past weighings with batched reads. todayLots reads
 * every listed animal in one call and seeds the histories. checkSessionWithHerd then reads each
 * lot's last weighing and collects the animals that weighing had but today's listing lacks. It
 * reads their histories in one more call and runs checkWeighing per lot, adding readiness when a
 * target weight is given.
 */
#include "commands/herd_check.hpp"

#include <algorithm>
#include <unordered_set>

#include "analysis/earlier_listing.hpp"
#include "herd/listing_session.hpp"

namespace vezu {
namespace {

// Every row of the listing with the key its links lead to, lot by lot, read
// from the herd in one go with every animal's weighings.
std::vector<TodayLot> todayLots(HerdStore& herd, const HerdSession& listing,
                                AnimalHistories& histories) {
    std::vector<std::string> identifications;
    for (const HerdLot& lot : listing.lots) {
        for (const HerdRow& row : lot.animals) {
            identifications.emplace_back(row.shownId);
        }
    }
    std::vector<AnimalRecord> records = herd.animals(identifications);
    std::vector<TodayLot> lots;
    std::size_t next = 0;
    for (const HerdLot& lot : listing.lots) {
        TodayLot today{.name = lot.name, .day = lot.day, .rows = {}};
        for (const HerdRow& row : lot.animals) {
            // Indexed in step with the identifications gathered above, so the herd's answer is
            // taken as one record per row in the same order.
            AnimalRecord& record = records[next++];
            today.rows.push_back(
                {today.rows.size(), std::string(row.shownId), record.key, row.weight});
            // A row with no key gets no history; try_emplace keeps the first history when an
            // animal appears twice.
            if (!record.key.empty()) {
                histories.try_emplace(record.key, std::move(record.weighings));
            }
        }
        lots.push_back(std::move(today));
    }
    return lots;
}

} // namespace

bool HerdCheck::knowsAny() const {
    return std::any_of(lots.begin(), lots.end(),
                       [](const LotHerdCheck& lot) { return lot.check.known > 0; });
}

HerdCheck checkSessionWithHerd(HerdStore& herd, const HerdSession& listing,
                               const HerdCheckRules& rules) {
    AnimalHistories histories;
    const std::vector<TodayLot> lots = todayLots(herd, listing, histories);
    std::unordered_set<std::string> listingKeys;
    for (const TodayLot& lot : lots) {
        for (const TodayRow& row : lot.rows) {
            listingKeys.insert(row.key);
        }
    }
    // The lots' previous weighings, and in one more read the weighings of
    // the animals they had that today's listing lacks.
    std::vector<std::vector<AnimalRecord>> previous;
    std::vector<std::string> absent;
    for (const TodayLot& lot : lots) {
        previous.push_back(herd.lastLotWeighing(lot.name, lot.day));
        for (const AnimalRecord& animal : previous.back()) {
            // Animals already read or already queued are skipped; the empty entry marks this one
            // as queued, so a later lot adds it to absent only once.
            if (!histories.contains(animal.key)) {
                histories.try_emplace(animal.key);
                absent.push_back(animal.key);
            }
        }
    }
    for (AnimalRecord& record : herd.animals(absent)) {
        histories[record.key] = std::move(record.weighings);
    }
    HerdCheck check;
    for (std::size_t n = 0; n < lots.size(); ++n) {
        LotHerdCheck lot{
            checkWeighing(lots[n], histories, previous[n], listingKeys, rules.minimumInterval),
            std::nullopt};
        // Readiness is computed only when a target weight is set; otherwise the lot's readiness
        // stays empty.
        if (rules.targetKg) {
            lot.readiness = lotReadiness(lot.check, *rules.targetKg);
        }
        check.lots.push_back(std::move(lot));
    }
    return check;
}

HerdCheck checkListingWithHerd(HerdStore& herd, const std::string& path,
                               std::optional<ListingModel> model, const FormatSettings& fs,
                               const HerdCheckRules& rules) {
    // Without a model, one is guessed from the file.
    const ListingModel read = model ? *model : guessListingModel(path);
    const HerdSession listing =
        readListingSession(path, read, listingOrigin(HerdSource::File, path), fs);
    return checkSessionWithHerd(herd, listing, rules);
}

} // namespace vezu
