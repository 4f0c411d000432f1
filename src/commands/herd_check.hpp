#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/listing_model.hpp"
#include "base/format_settings.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_session.hpp"
#include "herd/herd_store.hpp"
#include "herd/lot_readiness.hpp"
#include "herd/weighing_check.hpp"

namespace vezu {

struct HerdCheckRules {
    std::int64_t minimumInterval = kDefaultMinimumInterval;
    // "Peso de saída" in kg; no readiness without it.
    std::optional<double> targetKg;
};

struct LotHerdCheck {
    WeighingCheck check;
    std::optional<LotReadiness> readiness;
};

// Today's listing against the herd, lot by lot in the listing's order.
struct HerdCheck {
    std::vector<LotHerdCheck> lots;
    // Whether any animal of the listing was weighed before today.
    bool knowsAny() const;
};

// Checks a listing read as the herd reads it (readListingSession), with a few
// reads of the herd for the whole listing and two for each lot, never one
// per animal. Throws the herd's errors.
HerdCheck checkSessionWithHerd(HerdStore& herd, const HerdSession& listing,
                               const HerdCheckRules& rules);

// Reads the listing file as --herd-add does (the parser of `model`, else of
// the model its lines show) and checks it. Throws the parser's errors too.
HerdCheck checkListingWithHerd(HerdStore& herd, const std::string& path,
                               std::optional<ListingModel> model, const FormatSettings& fs,
                               const HerdCheckRules& rules);

} // namespace vezu
