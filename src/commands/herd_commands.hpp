#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/listing_model.hpp"
#include "base/format_settings.hpp"
#include "herd/herd_store.hpp"
#include "herd/listing_session.hpp"

namespace vezu {

// How adding one listing to the herd ended.
struct HerdAddOutcome {
    enum class Status { Added, AlreadyThere, Failed };
    Status status = Status::Failed;
    // What the user is told: the listing was kept, was already there, or
    // the reason it was not added.
    std::string message;
    std::int64_t sessionId = 0;
    // The listing's identity (HerdSession::sha256), once it was read.
    std::string identity;
};

// The lots of the listing written so far, of all its lots; called first
// with none written, then after each lot, before the add is committed. It
// may throw to give the add up: nothing of it is then written.
using ListingAddProgress = std::function<void(std::int32_t lotsWritten, std::int32_t lots)>;

// Adds a listing file (an opened listing, or the capture file) to the herd,
// read with the parser of its model, or of the model its lines show when
// none is given. Never throws: a failure comes back with its reason, so a
// batch goes on with the next listing.
HerdAddOutcome addListingToHerd(HerdStore& herd, const std::string& path,
                                std::optional<ListingModel> model, const ListingOrigin& origin,
                                const FormatSettings& fs,
                                const ListingAddProgress& progress = nullptr);

// How a batch of listings went.
struct HerdBatchSummary {
    int added = 0;
    int alreadyThere = 0;
    int failed = 0;
    // Why the herd could not put the batch on its disk (a full disk); the
    // listings told saved are in the herd even so.
    std::optional<std::string> notDurable;
};

// Told once per listing of a batch, by its place in the paths, when it is
// known: a failure at once, a listing saved once the herd has it on its disk.
using HerdBatchTold = std::function<void(std::size_t index, const HerdAddOutcome& outcome)>;

// Adds listing files one after the other into a herd opened for a batch
// (HerdWrites::Batch), telling each listing saved only once it is durable
// and adding again any the herd lost before that (a server that crashed).
// Never throws.
HerdBatchSummary addListingsToHerd(HerdStore& herd, const std::vector<std::string>& paths,
                                   std::optional<ListingModel> model, const FormatSettings& fs,
                                   const HerdBatchTold& told);

// The model a loaded listing was read with (Modelo 0 or 1); none for any
// other value.
std::optional<ListingModel> listingModelOf(std::int32_t Modelo);

} // namespace vezu
