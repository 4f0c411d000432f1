/*
 * Indexes an earlier weighing's animals by identification, then compares one current lot against
 * that index row by row. For each animal it gives the gain in weight, the days between the two
 * weighings and the daily gain (GMD), and it averages the GMD over the animals that have one.
 * EarlierWeighing is built once and then only looked up by compareLot. Weights and weighing dates
 * are read through LotView and weighingDateText, so both listing models work alike.
 */
#include "analysis/daily_gain.hpp"

#include "analysis/weighing_date.hpp"

namespace vezu {
namespace {

// A null weight cell stays absent rather than reading as zero, so it later yields no gain and no
// GMD.
std::optional<std::int32_t> weightAt(const LotView& lot, std::size_t row) {
    if (lot.table->isNull(row, lot.pesoField)) {
        return std::nullopt;
    }
    return lot.table->integer(row, lot.pesoField);
}

} // namespace

EarlierWeighing::EarlierWeighing(const WeighingStore& store, ListingModel model) {
    for (const LotView& lot : lotsOf(store, model)) {
        for (std::size_t row = 0; row < lot.table->recordCount(); ++row) {
            std::string id(lot.table->text(row, lot.idField));
            if (!id.empty()) {
                // try_emplace leaves an existing entry untouched, so the first row with an
                // identification wins and later repeats are ignored.
                animals_.try_emplace(
                    std::move(id),
                    Animal{weightAt(lot, row), std::string(weighingDateText(lot, row))});
            }
        }
    }
}

const EarlierWeighing::Animal* EarlierWeighing::find(const std::string& id) const {
    const auto it = animals_.find(id);
    return it == animals_.end() ? nullptr : &it->second;
}

LotGain compareLot(const LotView& lot, const EarlierWeighing& earlier, int thisYear) {
    LotGain result;
    double gmdSum = 0;
    std::size_t gmdCount = 0;
    for (std::size_t row = 0; row < lot.table->recordCount(); ++row) {
        AnimalGain a;
        a.id = std::string(lot.table->text(row, lot.idField));
        a.weight = weightAt(lot, row);
        // An empty identification is never looked up, so such a row always stays unmatched.
        const EarlierWeighing::Animal* before = a.id.empty() ? nullptr : earlier.find(a.id);
        if (before) {
            a.matched = true;
            ++result.matched;
            a.earlierWeight = before->weight;
            if (a.weight && a.earlierWeight) {
                // Widened to 64 bits before subtracting, so extreme 32-bit weights cannot
                // overflow. For example, 450 now and 380 before give 70.
                a.gain = std::int64_t{*a.weight} - *a.earlierWeight;
            }
            a.days = daysBetween(before->date, weighingDateText(lot, row), thisYear);
            // Zero days means both weighings share a date; no GMD is given rather than dividing by
            // zero. For example, a gain of 70 over 35 days gives 2.0 kg/day.
            if (a.gain && a.days && *a.days != 0) {
                a.gmd = static_cast<double>(*a.gain) / static_cast<double>(*a.days);
                gmdSum += *a.gmd;
                ++gmdCount;
            }
        }
        result.animals.push_back(std::move(a));
    }
    // An unweighted mean of the per-animal GMDs. With none, meanGmd stays absent.
    if (gmdCount > 0) {
        result.meanGmd = gmdSum / static_cast<double>(gmdCount);
    }
    return result;
}

} // namespace vezu
